/*
 * Turns the active quests into texts and flags that are ready to draw. Refresh drops the item list
 * and rebuilds it from the QuestsController, and each item keeps a raw pointer to its quest, so a
 * press should follow a recent Refresh. Claiming can re-enter this class: PressClaim calls the
 * controller, and the QuestClaimed event comes back through OnQuestClaimed and rebuilds the items.
 * PressInfo instead starts the action's routine on the controller and gives it a stage of its own.
 */
#include "ui/quests/QuestsViewModel.h"

#include <algorithm>

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "data/QuestButtonInfoAction.h"
#include "data/QuestData.h"
#include "meta/QuestsController.h"
#include "platform/locale/TermKey.h"
#include "ui/quests/ScreenQuestInfoStage.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::Quest;
using Controllers::Gameplay::QuestsController;
using Controllers::Gameplay::QuestsControllerEvent;
using Controllers::Gameplay::TermLookup;

// The view shows these through the model; declared so the content check finds them.
const platform::TermKey kTitleTerm{QuestsViewModel::titleTerm};
const platform::TermKey kPlaceholderTerm{QuestsViewModel::placeholderTerm};
const platform::TermKey kClaimTerm{QuestsViewModel::claimTerm};

// "TomatoThrow" -> "icon_tomato_throw", the sprite sheet's name for the section's icon.
std::string SectionIcon(Data::SectionType type) {
    std::string icon = "icon";
    for (const char letter : Data::SectionTypeName(type)) {
        // The first capital gets an underscore too, which is what separates "icon" from the name;
        // other characters are copied unchanged.
        if (letter >= 'A' && letter <= 'Z') {
            icon += '_';
            icon += static_cast<char>(letter - 'A' + 'a');
        } else {
            icon += letter;
        }
    }
    return icon;
}

// The objective is tested before the section, so these three kinds keep their own sprite even if a
// section is set. The rest use the section's icon, or the star when there is no section.
std::string IconOf(const Data::BaseQuestData& data) {
    switch (data.Objective()) {
        case Data::QuestObjective::RepairMysticLights:
            return "star";
        case Data::QuestObjective::UpgradeDemonSpawnerCount:
            return "demon";
        case Data::QuestObjective::UpgradeDemonSpawnerSinnersLevel:
            return "sinner";
        default:
            return data.ObjectiveSectionType() == Data::SectionType::None
                       ? "star"
                       : SectionIcon(data.ObjectiveSectionType());
    }
}

std::string RewardText(const Data::BaseQuestData& data) {
    // Any type other than Money is written as diamonds, so a further reward type would need a
    // branch of its own.
    return data.rewardType == Data::QuestRewardType::Money
               ? Utils::Extensions::ToMoneyString(data.rewardValue)
               : Utils::Extensions::ToDiamondString(data.rewardValue);
}

QuestItemContent ItemOf(Quest& quest, const TermLookup& localize) {
    const Data::BaseQuestData& data = quest.QuestData();
    QuestItemContent item;
    item.quest = &quest;
    item.title = localize(data.title);
    item.description = quest.GetDescription(localize);
    item.reward = RewardText(data);
    const int32_t count = quest.CompletedObjectivesCountClamped();
    item.progress = std::to_string(count) + "/" + std::to_string(data.objectiveValue);
    // Both sides are converted first, since integer division would give 0 until the quest is full.
    // A count of 3 with an objective of 5 gives "3/5" and 0.6.
    item.progressFraction = static_cast<float>(count) / static_cast<float>(data.objectiveValue);
    item.icon = IconOf(data);
    item.showsInfoButton = data.buttonInfoActionBase != nullptr;
    // PressClaim relies on this flag to refuse a quest that is unfinished or already claimed.
    item.claimEnabled = quest.IsCompleted() && !quest.IsClaimed();
    return item;
}

}  // namespace

// An empty lookup is replaced by one that returns the term itself, so the rest of the class calls
// localize_ without testing it. The hide callback may stay empty; the stage tests it before use.
QuestsViewModel::QuestsViewModel(TermLookup localize, std::function<void()> hideView)
    : localize_(localize ? std::move(localize)
                         : TermLookup([](std::string_view term) { return std::string(term); })),
      hideView_(std::move(hideView)) {
    EventsController::RegisterListener(QuestsControllerEvent::QuestClaimed, this,
                                       &QuestsViewModel::OnQuestClaimed);
}

QuestsViewModel::~QuestsViewModel() {
    // Pairs with the constructor: a registration left behind would call into a destroyed object.
    EventsController::UnregisterListener(QuestsControllerEvent::QuestClaimed, this,
                                         &QuestsViewModel::OnQuestClaimed);
}

void QuestsViewModel::OnQuestClaimed() {
    Refresh();
}

void QuestsViewModel::Refresh() {
    // Cleared before the controller is looked up, so without one the list is empty and the
    // placeholder shows. References into Items() do not survive this call.
    items_.clear();
    const QuestsController* quests = QuestsController::Instance();
    if (quests == nullptr) {
        return;
    }
    for (Quest* quest : quests->GetActiveQuests()) {
        items_.push_back(ItemOf(*quest, localize_));
    }
}

bool QuestsViewModel::PressClaim(size_t item) {
    QuestsController* quests = QuestsController::Instance();
    // The range test must stay first, because it guards the two uses of items_[item].
    if (item >= items_.size() || !items_[item].claimEnabled || quests == nullptr) {
        return false;
    }
    // The claim refreshes the items (QuestClaimed), so the quest is taken first.
    quests->ClaimQuest(items_[item].quest);
    return true;
}

bool QuestsViewModel::PressInfo(size_t item) {
    QuestsController* quests = QuestsController::Instance();
    // The flag was set from a non-null buttonInfoActionBase, so this test also covers the
    // dereference below.
    if (item >= items_.size() || !items_[item].showsInfoButton || quests == nullptr) {
        return false;
    }
    // The quests controller outlives the view, which the action hides.
    quests->StartRoutine(items_[item].quest->QuestData().buttonInfoActionBase->Play(MakeStage()));
    return true;
}

std::unique_ptr<Data::QuestInfoStage> QuestsViewModel::MakeStage() const {
    // Each play gets a new stage with its own copy of the callback, so the stage holds no pointer
    // to this model.
    return std::make_unique<ScreenQuestInfoStage>(hideView_);
}

}  // namespace Brimvale::UI
