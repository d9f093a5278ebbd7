// The quest chain: `quests` shows the active quest and how many are claimed, `quests show`
// opens the quests view (as the top bar's quests button will), `quest claim` presses the quests
// view's claim button on the active quest.

#include <nlohmann/json.hpp>

#include "data/QuestData.h"
#include "economy/GameController.h"
#include "lab/console/Console.h"
#include "meta/QuestsController.h"
#include "ui/quests/QuestsView.h"
#include "ui/quests/QuestsViewModel.h"
#include "ui/views/CanvasController.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::Quest;
using Controllers::Gameplay::QuestsController;
using nlohmann::ordered_json;

constexpr const char* kClaimUsage = "quest claim";
constexpr const char* kQuestsUsage = "quests [show]";

// Refuses both a missing controller and one whose quest list is still empty, so the commands below
// can use the reference without checking either case again.
QuestsController& Quests() {
    QuestsController* quests = QuestsController::Instance();
    if (quests == nullptr || quests->Quests().empty()) {
        throw CommandError("the quests are not loaded yet");
    }
    return *quests;
}

// Claimed is tested first, so a quest that is both completed and claimed reads "claimed".
const char* StateOf(const Quest& quest) {
    return quest.IsClaimed() ? "claimed" : quest.IsCompleted() ? "completed" : "open";
}

ordered_json QuestJson(const Quest& quest) {
    const Data::BaseQuestData& data = quest.QuestData();
    return {{"id", quest.DataGuid()},
            {"kind", data.Kind()},
            {"progress", quest.CompletedObjectivesCountClamped()},
            {"target", data.objectiveValue},
            {"reward",
             {{"type", Data::QuestRewardTypeName(data.rewardType)}, {"value", data.rewardValue}}},
            {"state", StateOf(quest)}};
}

// Only the first active quest is reported. With none, "active" stays in the answer as JSON null,
// which is what a default-constructed ordered_json holds.
ordered_json QuestsJson(const QuestsController& quests) {
    const std::vector<Quest*> active = quests.GetActiveQuests();
    return {{"active", active.empty() ? ordered_json() : QuestJson(*active.front())},
            {"claimed", quests.ClaimedQuestsCount()}};
}

// Presses claim through a view model built just for this command, so the quest claimed is the
// first item the quests view would list. Each refusal throws before an answer is built.
ordered_json ClaimQuest(const Arguments& arguments) {
    Console::ExpectCount(arguments, 1, 1, kClaimUsage);
    if (arguments[0] != "claim") {
        throw CommandError(std::string("usage: ") + kClaimUsage);
    }
    // Called ahead of the view model so that unloaded quests give their own error instead of "no
    // active quest".
    QuestsController& quests = Quests();
    UI::QuestsViewModel view;
    view.Refresh();
    if (view.ShowsPlaceholder()) {
        throw CommandError("there is no active quest to claim");
    }
    // Bound to the quest itself before the press, because the active quest may be a different one
    // afterwards and the answer must still describe the one that was claimed.
    const Quest& quest = *view.Items().front().quest;
    if (!view.PressClaim(0)) {
        throw CommandError("the active quest is not completed yet (" +
                           view.Items().front().progress + ")");
    }
    // Read after the press, so "active" and "claimed" show the chain as the claim left it, while
    // "claimedQuest" holds the quest just pressed.
    ordered_json answer = QuestsJson(quests);
    answer["claimedQuest"] = QuestJson(quest);
    // The wallet is optional here: without one the claim still answers, only without "money" and
    // "diamonds".
    if (const GameController* wallet = GameController::Instance()) {
        answer["money"] = wallet->Money();
        answer["diamonds"] = wallet->Diamonds();
    }
    return answer;
}

}  // namespace

void AddQuestCommands(Console& console) {
    console.Add("quests", kQuestsUsage, [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 1, kQuestsUsage);
        if (arguments.empty()) {
            return QuestsJson(Quests());
        }
        if (arguments[0] != "show") {
            throw CommandError(std::string("usage: ") + kQuestsUsage);
        }
        // Checked before the views, so "quests show" opens nothing while the quests are unloaded.
        const QuestsController& quests = Quests();
        auto* views = Controllers::Project::CanvasController::Instance();
        // A missing canvas controller and a missing view both end as null, and so share the one
        // error below.
        UI::QuestsView* view = views != nullptr ? views->GetView<UI::QuestsView>() : nullptr;
        if (view == nullptr) {
            throw CommandError("there is no quests view (the set-up scene has not loaded)");
        }
        // Opening the current view again would close it; an open view only refreshes.
        if (view->IsVisible()) {
            view->Show();
        } else {
            views->ChangeViewTo<UI::QuestsView>();
        }
        ordered_json answer = QuestsJson(quests);
        answer["view"] = "QuestsView";
        return answer;
    });
    console.Add("quest", kClaimUsage, ClaimQuest);
}

}  // namespace Brimvale
