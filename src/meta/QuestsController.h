#pragma once
// The quest chain: one Quest per record of the configured chain, in order. Exactly one quest
// is active - the first one not yet claimed - and only once the tutorial's RepairMysticLights
// step is done. The controller counts the game's progress events for the active quest, marks
// it completed when its objective is reached (QuestEvent::QuestCompleted with the Quest*), pays
// its reward when it is claimed (QuestsControllerEvent::QuestClaimed) and saves the states.
//
// Content ("QuestsController"): "questsDataCollection", the name of a QuestDataCollection.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "meta/Quest.h"
#include "meta/QuestEvents.h"

class MysticLight;

namespace Brimvale::Components {
class SectionBase;
}

namespace Brimvale::Data {
class BaseQuestData;
class QuestDataCollection;
}  // namespace Brimvale::Data

namespace Brimvale::Controllers::Gameplay {

class QuestsController : public ServiceSingleton<QuestsController> {
public:
    static constexpr const char* saveKey = "questsControllerSaveData";

    void Configure(platform::FieldReader& fields) override;
    void SetQuestsDataCollection(const Data::QuestDataCollection* collection) {
        questsDataCollection_ = collection;
    }

    // In chain order; empty until the resort has loaded.
    const std::vector<std::unique_ptr<Quest>>& Quests() const { return quests_; }

    // Empty until the tutorial step RepairMysticLights is done; then the first unclaimed quest,
    // or nothing once every quest is claimed.
    std::vector<Quest*> GetActiveQuests() const;
    bool IsQuestInsideActiveQuests(const Quest* quest) const;
    // Some active quest is completed and waits for its claim.
    bool IsAnyQuestToClaim() const { return GetQuestToClaim() != nullptr; }
    // The active quest that is completed and waits for its claim, or none.
    Quest* GetQuestToClaim() const;
    // The quest's position in the chain; -1 for a quest not in it.
    int32_t GetQuestIndex(const Quest* quest) const;
    const Data::BaseQuestData* GetQuestDataByGuid(std::string_view guid) const;
    int32_t ClaimedQuestsCount() const;

    // Pays a completed quest's reward and moves the chain on. A quest that is not completed, or
    // already claimed, is refused with a warning: a reward is paid once.
    void ClaimQuest(Quest* quest);
    void InitQuests();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct QuestsControllerSaveData;

    void Listen(bool on);
    void OnEverythingLoaded();
    void OnPostEverythingLoaded();
    void OnPrepareSaveData();
    void OnProgressCompleted(Components::SectionBase* section);
    void OnLightRepaired(MysticLight* light);
    // Marks every active quest whose objective is reached as completed and announces it.
    void UpdateCompleteActiveQuests();
    bool IsChainOpen() const;
    void PayReward(const Data::BaseQuestData& data);

    const Data::QuestDataCollection* questsDataCollection_ = nullptr;
    std::vector<std::unique_ptr<Quest>> quests_;
    bool built_ = false;
    bool chainOpen_ = false;
};

struct QuestSaveData {
    std::string DataGuid;
    bool IsClaimed = false;
    bool IsCompleted = false;
    int32_t CompletedObjectivesCount = 0;
};
BRIMVALE_DECLARE_SAVE_RECORD(QuestSaveData)

// Saved under "questsControllerSaveData", one entry per quest in chain order.
struct QuestsControllerSaveData {
    std::vector<QuestSaveData> questsSaveDataList;

    void CreateMemento(const QuestsController& owner);
    // Entries whose DataGuid matches no quest are ignored. A negative count, or a quest claimed
    // but not completed (a damaged save), is brought back in line with a warning.
    void RestoreMemento(QuestsController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(QuestsControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
