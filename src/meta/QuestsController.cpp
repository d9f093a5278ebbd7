/*
 * Runs the quest chain from loading to payout. EverythingLoaded builds the quests, lays the saved
 * states over them and checks the active one. After that, upgrade events trigger a fresh check,
 * while served customers and repaired lights first raise the counter and then check. A completed
 * quest stays active until ClaimQuest pays it, which makes the next one active. Update watches for
 * the moment the tutorial opens the chain, and PrepareSaveData writes the states back.
 */
#include "meta/QuestsController.h"

#include <algorithm>
#include <cmath>

#include "agents/ClientAgentEvent.h"
#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "data/DataLibrary.h"
#include "data/QuestData.h"
#include "data/QuestDataCollection.h"
#include "economy/FlyingCurrency.h"
#include "economy/ProgressionQueries.h"
#include "platform/log/Log.h"
#include "sections/DemonSpawnerControllerEvent.h"
#include "sections/MysticLightsControllerEvent.h"
#include "sections/SectionBase.h"
#include "sections/SectionsControllerEvent.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(QuestSaveData, DataGuid, IsClaimed, IsCompleted, CompletedObjectivesCount)
BRIMVALE_SAVE_RECORD(QuestsControllerSaveData, questsSaveDataList)

using Data::QuestObjective;
using Project::SaveController;
using Project::SaveControllerEvent;

// ---- save record ---------------------------------------------------------------------------

void QuestsControllerSaveData::CreateMemento(const QuestsController& owner) {
    questsSaveDataList.clear();
    for (const auto& quest : owner.quests_) {
        questsSaveDataList.push_back({quest->DataGuid(), quest->IsClaimed(), quest->IsCompleted(),
                                      quest->CompletedObjectivesCount()});
    }
}

void QuestsControllerSaveData::RestoreMemento(QuestsController& owner) const {
    for (const QuestSaveData& entry : questsSaveDataList) {
        // Matching by Guid rather than by position lets saved states survive a reordered chain. If
        // two entries carry the same Guid, the later one overwrites the earlier.
        const auto found = std::find_if(
            owner.quests_.begin(), owner.quests_.end(),
            [&entry](const auto& quest) { return quest->DataGuid() == entry.DataGuid; });
        if (found == owner.quests_.end()) {
            continue;
        }
        Quest& quest = **found;
        // For example, a saved count of -3 with claimed true and completed false comes back as
        // count 0, completed and claimed.
        const int32_t count = std::max(0, entry.CompletedObjectivesCount);
        // A claimed quest was completed first; the claim is what the player saw.
        const bool completed = entry.IsCompleted || entry.IsClaimed;
        if (count != entry.CompletedObjectivesCount || completed != entry.IsCompleted) {
            platform::log::Warning(
                "The saved quest {} (count {}, completed {}, claimed {}) is damaged and restored "
                "as count {}, completed {}",
                entry.DataGuid, entry.CompletedObjectivesCount, entry.IsCompleted, entry.IsClaimed,
                count, completed);
        }
        quest.SetIsCompleted(completed);
        quest.SetIsClaimed(entry.IsClaimed);
        // For quests that read the resort this count is provisional: the next check replaces it
        // with the current value, unless the quest is already completed.
        quest.SetCompletedObjectivesCount(count);
    }
}

// ---- life ----------------------------------------------------------------------------------

void QuestsController::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "questsDataCollection", questsDataCollection_);
}

void QuestsController::OnEnable() {
    Listen(true);
}

void QuestsController::OnDisable() {
    Listen(false);
}

// Registration and removal share this one list, so a listener added here is also removed on
// disable. The flag chooses the direction.
void QuestsController::Listen(bool on) {
    using SC = SectionsControllerEvent;
    using DS = DemonSpawnerControllerEvent;
    EventsController::SetListener(on, SceneEvent::EverythingLoaded, this,
                                  &QuestsController::OnEverythingLoaded);
    EventsController::SetListener(on, SceneEvent::PostEverythingLoaded, this,
                                  &QuestsController::OnPostEverythingLoaded);
    EventsController::SetListener(on, SaveControllerEvent::PrepareSaveData, this,
                                  &QuestsController::OnPrepareSaveData);
    // These upgrades need no counting. The handler ignores which section changed and reads the
    // active quest's value again.
    for (const SC event : {SC::SectionBought, SC::SectionProfitUpgraded, SC::SectionStandsUpgraded,
                           SC::SectionProcessingUpgraded, SC::LiftsQueueLevelUpgraded}) {
        EventsController::SetListener(on, event, this,
                                      &QuestsController::UpdateCompleteActiveQuests);
    }
    for (const DS event : {DS::DemonsCountLevelUpgraded, DS::SinnersLevelUpgraded}) {
        EventsController::SetListener(on, event, this,
                                      &QuestsController::UpdateCompleteActiveQuests);
    }
    EventsController::SetListener(on, ClientAgentEvent::ProgressCompleted, this,
                                  &QuestsController::OnProgressCompleted);
    EventsController::SetListener(on, MysticLightsControllerEvent::LightRepaired, this,
                                  &QuestsController::OnLightRepaired);
}

void QuestsController::Update() {
    // The chain opens when the tutorial's repair step is done: a quest whose objective is
    // already met completes then, not only at the next upgrade.
    if (built_ && !chainOpen_ && IsChainOpen()) {
        chainOpen_ = true;
        UpdateCompleteActiveQuests();
    }
}

void QuestsController::InitQuests() {
    // This destroys the existing Quest objects, so pointers obtained from GetActiveQuests or
    // GetQuestToClaim must not be kept across a rebuild.
    quests_.clear();
    if (questsDataCollection_ == nullptr) {
        platform::log::Error("QuestsController '{}' has no quest chain", gameObject().name());
        return;
    }
    for (const Data::BaseQuestData* data : questsDataCollection_->questsDataList) {
        auto quest = std::make_unique<Quest>(*data);
        // Gives a quest that reads the resort its starting value; a saved state, if there is one,
        // is applied afterwards.
        quest->Init();
        quests_.push_back(std::move(quest));
    }
}

void QuestsController::OnEverythingLoaded() {
    // The quests must exist before the record is applied, since restoring only looks up existing
    // ones. Without a save controller or a record they keep their fresh state.
    InitQuests();
    if (const SaveController* save = SaveController::Instance()) {
        QuestsControllerSaveData record;
        if (TryGetRecord(*save, saveKey, record)) {
            record.RestoreMemento(*this);
        }
    }
    built_ = true;
    // Taken before the check below, so that Update does not treat a chain that is already open as
    // newly opened.
    chainOpen_ = IsChainOpen();
    UpdateCompleteActiveQuests();
}

void QuestsController::OnPostEverythingLoaded() {
    // This controller lives in the set-up scene and hears EverythingLoaded before the level's
    // own controllers have restored the resort; by now they have.
    UpdateCompleteActiveQuests();
}

void QuestsController::OnPrepareSaveData() {
    SaveController* save = SaveController::Instance();
    // Before the chain is built it knows nothing; storing then would reopen every quest.
    if (save == nullptr || !built_) {
        return;
    }
    QuestsControllerSaveData record;
    record.CreateMemento(*this);
    SetRecord(*save, saveKey, record);
}

// ---- the chain -----------------------------------------------------------------------------

bool QuestsController::IsChainOpen() const {
    // Without a tutorial service the chain counts as closed, so no quest is active and no progress
    // is counted.
    const auto* tutorial = ServiceLocator<ITutorialProgress>::Instance();
    return tutorial != nullptr && tutorial->IsStepCompleted(TutorialStepType::RepairMysticLights);
}

std::vector<Quest*> QuestsController::GetActiveQuests() const {
    if (!IsChainOpen()) {
        return {};
    }
    // The first unclaimed quest blocks all those behind it, even when their objectives are already
    // met. With quests A claimed, B and C unclaimed, the result is B alone.
    for (const auto& quest : quests_) {
        if (!quest->IsClaimed()) {
            return {quest.get()};
        }
    }
    return {};
}

bool QuestsController::IsQuestInsideActiveQuests(const Quest* quest) const {
    const std::vector<Quest*> active = GetActiveQuests();
    return std::find(active.begin(), active.end(), quest) != active.end();
}

Quest* QuestsController::GetQuestToClaim() const {
    const std::vector<Quest*> active = GetActiveQuests();
    const auto found = std::find_if(active.begin(), active.end(), [](const Quest* quest) {
        return quest->IsCompleted() && !quest->IsClaimed();
    });
    return found != active.end() ? *found : nullptr;
}

// The comparison is by address, so a null pointer or a quest from before a rebuild gives -1.
int32_t QuestsController::GetQuestIndex(const Quest* quest) const {
    for (size_t i = 0; i < quests_.size(); ++i) {
        if (quests_[i].get() == quest) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Searches the whole data library, not just the configured chain, so a record found here need not
// belong to a quest in Quests().
const Data::BaseQuestData* QuestsController::GetQuestDataByGuid(std::string_view guid) const {
    const Data::DataLibrary* library = Data::DataLibrary::Shared();
    return library != nullptr ? library->FindByGuid<Data::BaseQuestData>(guid) : nullptr;
}

int32_t QuestsController::ClaimedQuestsCount() const {
    return static_cast<int32_t>(std::count_if(
        quests_.begin(), quests_.end(), [](const auto& quest) { return quest->IsClaimed(); }));
}

void QuestsController::UpdateCompleteActiveQuests() {
    // The loop runs over a returned copy of the list, so a listener that claims the quest during
    // the event does not disturb the iteration. The quest that becomes active through such a claim
    // is not part of this pass.
    for (Quest* quest : GetActiveQuests()) {
        if (quest->UpdateCheckIsCompleted()) {
            // Analytics numbers the quests from 1: the quest at index 0 is reported as "1".
            AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType::QuestCompleted,
                                                 std::to_string(GetQuestIndex(quest) + 1));
            EventsController::TriggerEvent(QuestEvent::QuestCompleted, quest);
        }
    }
}

void QuestsController::OnProgressCompleted(Components::SectionBase* section) {
    if (section == nullptr) {
        return;
    }
    // Only the active quest counts customers; those served before it became active are not
    // credited later. Counting goes on after completion until the claim, so a target of 10 may be
    // stored as 11.
    for (Quest* quest : GetActiveQuests()) {
        if (quest->QuestData().Objective() == QuestObjective::ServeCustomer &&
            quest->QuestData().ObjectiveSectionType() == section->Type()) {
            quest->IncrementCompletedObjectivesCount();
        }
    }
    UpdateCompleteActiveQuests();
}

void QuestsController::OnLightRepaired(MysticLight* /*light*/) {
    for (Quest* quest : GetActiveQuests()) {
        if (quest->QuestData().Objective() == QuestObjective::RepairMysticLights) {
            quest->IncrementCompletedObjectivesCount();
        }
    }
    // The check follows the increment, so the repair that reaches the target completes the quest
    // in the same call.
    UpdateCompleteActiveQuests();
}

void QuestsController::ClaimQuest(Quest* quest) {
    // This guard is what keeps a reward from being paid twice. It tests the quest's own flags and
    // does not ask whether the quest is the active one.
    if (quest == nullptr || !quest->IsCompleted() || quest->IsClaimed()) {
        platform::log::Warning("Quest {} cannot be claimed: it is {}",
                               quest != nullptr ? quest->DataGuid() : std::string("(none)"),
                               quest == nullptr     ? "missing"
                               : quest->IsClaimed() ? "claimed already"
                                                    : "not completed");
        return;
    }
    PayReward(quest->QuestData());
    // Setting the flag moves the chain on, so the check below already looks at the next quest. If
    // that one's objective is met, its QuestCompleted event goes out before QuestClaimed for this
    // one.
    quest->SetIsClaimed(true);
    UpdateCompleteActiveQuests();
    EventsController::TriggerEvent(QuestsControllerEvent::QuestClaimed);
}

void QuestsController::PayReward(const Data::BaseQuestData& data) {
    switch (data.rewardType) {
        case Data::QuestRewardType::Money:
            // Money is passed on with its fraction, unlike diamonds, where a reward of 2.9 pays 2.
            FlyingCurrency::AddMoney(data.rewardValue);
            break;
        case Data::QuestRewardType::Diamonds:
            // Diamonds are paid in whole numbers.
            FlyingCurrency::AddDiamonds(std::trunc(data.rewardValue));
            break;
        case Data::QuestRewardType::None:
            break;
    }
}

}  // namespace Brimvale::Controllers::Gameplay
