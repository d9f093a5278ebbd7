#pragma once
// What the quests view shows and what its buttons do, for the view to draw: one item per active
// quest (zero or one) or the placeholder, each with its title, description, reward, progress
// "{count}/{objective}" and bar, the info button when the quest has an info action, and the
// claim button, enabled only for a completed quest. The content is rebuilt before the view is
// shown (Refresh) and on every claim.
//
// Texts are looked up through the TermLookup the view passes (without one the term keys show).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/Quest.h"

namespace Brimvale::Data {
class QuestInfoStage;
}

namespace Brimvale::UI {

struct QuestItemContent {
    Controllers::Gameplay::Quest* quest = nullptr;
    std::string title;
    std::string description;
    std::string reward;    // in the money form, or the diamond form
    std::string progress;  // "3/5", the count clamped to the objective
    std::string icon;      // the sprite of what the quest is about (a section, the demons...)
    float progressFraction = 0;
    bool showsInfoButton = false;
    bool claimEnabled = false;
};

class QuestsViewModel {
public:
    static constexpr const char* titleTerm = "QuestViewTitle";
    static constexpr const char* placeholderTerm = "QuestNoQuestAvailable";
    static constexpr const char* claimTerm = "QuestClaimButton";

    // `hideView` hides the view that wraps this content (an info action hides it first).
    explicit QuestsViewModel(Controllers::Gameplay::TermLookup localize = {},
                             std::function<void()> hideView = {});
    ~QuestsViewModel();
    QuestsViewModel(const QuestsViewModel&) = delete;
    QuestsViewModel& operator=(const QuestsViewModel&) = delete;

    void Refresh();
    const std::vector<QuestItemContent>& Items() const { return items_; }
    bool ShowsPlaceholder() const { return items_.empty(); }
    std::string Title() const { return localize_(titleTerm); }
    std::string PlaceholderText() const { return localize_(placeholderTerm); }
    std::string ClaimButtonText() const { return localize_(claimTerm); }

    // The claim button of an item: claims its quest when enabled; false when it is not.
    bool PressClaim(size_t item);
    // The info button of an item: plays the quest's info action; false without one.
    bool PressInfo(size_t item);

private:
    void OnQuestClaimed();
    std::unique_ptr<Data::QuestInfoStage> MakeStage() const;

    Controllers::Gameplay::TermLookup localize_;
    std::function<void()> hideView_;
    std::vector<QuestItemContent> items_;
};

}  // namespace Brimvale::UI
