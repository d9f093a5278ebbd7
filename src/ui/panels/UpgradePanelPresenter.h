#pragma once
// What an upgrade panel's buttons offer and do: the price and maximum of each track as the last
// refresh read them, whether a track's button can be pressed, and the press itself with its
// fixed order of upgrading and charging. The panels, the bot's direct mode and the console's
// `buy`/`upgrade` all buy through this one class, so they cannot drift apart.
//
// The subject is a section (universal, park entrance or lifts) or, with no section, the demon
// spawner. A press charges the price that was shown, read before the upgrade.

#include <array>

namespace Brimvale::Components {
class SectionBase;
}

namespace Brimvale::UI {

enum class UpgradeTrack { Profit, Stands, Processing, Queue, Demons, Sinners };

// One track as the last refresh found it. A negative price means the subject has no such track.
struct TrackOffer {
    double price = -1;
    bool atMax = false;
};

class UpgradePanelPresenter {
public:
    // The park entrance has at most this many stands, each with its own processing track.
    static constexpr int mostStands = 5;

    // Null for the demon spawner's panel.
    void SetSection(Components::SectionBase* section) { section_ = section; }
    Components::SectionBase* section() const { return section_; }

    // Reads every track's price and maximum; every path that can change them calls it.
    void Refresh();
    // `stand` picks a park entrance stand's processing track; -1 elsewhere.
    const TrackOffer& Offer(UpgradeTrack track, int stand = -1) const;
    // Not locked, not at its maximum, and the wallet covers the cached price.
    bool Interactable(UpgradeTrack track, int stand = -1, bool tutorialLocked = false) const;
    // Acts once, without checking the money again (the button is only pressable when it is
    // affordable), then refreshes. False, and nothing changes, when the subject has no such
    // track (or no such bought stand).
    bool Press(UpgradeTrack track, int stand = -1);

private:
    TrackOffer& Slot(UpgradeTrack track, int stand);
    void RefreshSection(Components::SectionBase& section);
    void RefreshSpawner();
    bool PressSection(Components::SectionBase& section, UpgradeTrack track, int stand);
    bool PressSpawner(UpgradeTrack track);

    Components::SectionBase* section_ = nullptr;
    TrackOffer profit_;
    TrackOffer stands_;
    TrackOffer processing_;  // the whole section's
    std::array<TrackOffer, mostStands> standProcessing_{};
    TrackOffer queue_;
    TrackOffer demons_;
    TrackOffer sinners_;
};

// A row of the build list: the section's purchase.
class BuildRowPresenter {
public:
    // Not bought, the section before it is bought, and the wallet covers the price.
    static bool Interactable(const Components::SectionBase& section);
    // Buys the section, then charges its price. False for a bought section.
    static bool Press(Components::SectionBase& section);
};

}  // namespace Brimvale::UI
