#pragma once
// A mark on a button that leads to the best-value purchase (BestValue): shown while that
// purchase is the one the button stands for, hidden otherwise.
//
//   {"type": "BestValueBadge", "mark": "badgeImage", "marks": "Track", "track": "Profit"}
//     on an upgrade panel's button: the track of the panel's section (or the spawner's)
//   {"type": "BestValueBadge", "mark": "badgeImage", "marks": "BuildRow"}
//     on a build-list row's button: that row's section
//   {"type": "BestValueBadge", "mark": "badgeImage", "marks": "BuildList"}
//     on a button that opens the build list: any attraction to build

#include "platform/scene/Component.h"
#include "ui/panels/UpgradePanelPresenter.h"

namespace Brimvale::UI {

struct PurchaseOption;

class BestValueBadge final : public platform::Component {
public:
    enum class Target { Track, BuildRow, BuildList };

    void Configure(platform::FieldReader& fields) override;
    // Whether this badge stands for the purchase.
    bool Marks(const PurchaseOption& option) const;
    // A stand's item made at run time learns its stand here.
    void SetStand(int stand) { stand_ = stand; }

protected:
    void Update() override;

private:
    platform::GameObject* mark_ = nullptr;
    Target marks_ = Target::Track;
    UpgradeTrack track_ = UpgradeTrack::Profit;
    int stand_ = -1;
};

}  // namespace Brimvale::UI
