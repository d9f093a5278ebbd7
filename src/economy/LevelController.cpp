/*
 * Keeps track of the resort being played and swaps the level scenes when the player moves on.
 * Start picks the resort from the save record, or the first one, and asks the scene controller for
 * its scene. LoadNextLevel resets and saves, stops further saving and unloads the old scene; the
 * current resort changes in the unload callback, which then loads the new scene.
 * saveAfterSceneLoaded_ carries the move over to OnPostEverythingLoaded, which turns saving back
 * on. The remaining methods derive indices, scene names and profit factors from the resort list
 * and the current resort.
 */
#include "economy/LevelController.h"

#include <algorithm>

#include "core/EventsController.h"
#include "core/LevelControllerEvent.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneController.h"
#include "core/SceneControllerEvent.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "data/DataLibrary.h"
#include "data/LevelData.h"
#include "data/LevelDataCollection.h"
#include "data/RemoteConfigController.h"
#include "economy/GameController.h"
#include "economy/ProgressionQueries.h"
#include "platform/log/Log.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(LevelControllerSaveData, CurrentLevelDataIndex)

using Project::SaveController;
using Project::SaveControllerEvent;
using Project::SceneController;
using Project::SceneControllerEvent;

void LevelControllerSaveData::CreateMemento(const LevelController& owner) {
    CurrentLevelDataIndex = owner.GetIndexOfLevelData(owner.currentLevelData_);
}

void LevelControllerSaveData::RestoreMemento(LevelController& owner) const {
    // Going through SelectLevel, and not setting the fields directly, puts an index outside this
    // build's list back into range.
    owner.SelectLevel(CurrentLevelDataIndex);
}

void LevelController::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "levelDataCollection", levelDataCollection_);
}

void LevelController::OnEnable() {
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &LevelController::OnPrepareSaveData);
    EventsController::RegisterListener(SceneControllerEvent::SceneLoadedAsync, this,
                                       &LevelController::OnSceneLoadedAsync);
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &LevelController::OnPostEverythingLoaded);
}

void LevelController::OnDisable() {
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &LevelController::OnPrepareSaveData);
    EventsController::UnregisterListener(SceneControllerEvent::SceneLoadedAsync, this,
                                         &LevelController::OnSceneLoadedAsync);
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &LevelController::OnPostEverythingLoaded);
}

void LevelController::Start() {
    LevelControllerSaveData record;
    SaveController* save = SaveController::Instance();
    if (save != nullptr && TryGetRecord(*save, record.key, record)) {
        record.RestoreMemento(*this);
    } else {
        SelectLevel(0);
    }
    // SelectLevel leaves no current resort when the list is empty or was never set, and then there
    // is no scene name to load.
    if (currentLevelData_ == nullptr) {
        platform::log::Error("LevelController has no resorts to load");
        return;
    }
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->LoadAsyncSceneAdditive(GetSceneNameByLevelData(currentLevelData_));
    }
}

// Sets the pointer and the index together, so the two agree after every call; an empty list gives
// null and 0.
void LevelController::SelectLevel(int index) {
    const int count = TotalLevelsCount();
    if (count == 0) {
        currentLevelData_ = nullptr;
        currentLevelDataIndex_ = 0;
        return;
    }
    if (index < 0 || index >= count) {
        // A save from a build with more resorts: carry on in the furthest resort this build has.
        platform::log::Warning(
            "The saved resort {} is not in the resort list; continuing in resort {}", index + 1,
            count);
        // With 3 resorts, a saved index of 5 is logged as resort 6 and becomes index 2.
        index = count - 1;
    }
    currentLevelData_ = GetLevelDataByIndex(index);
    currentLevelDataIndex_ = index;
}

void LevelController::OnPrepareSaveData() {
    // Without a current resort the index would be -1, so no record is written and one saved
    // earlier is left as it was.
    if (SaveController* save = SaveController::Instance();
        save != nullptr && currentLevelData_ != nullptr) {
        LevelControllerSaveData record;
        record.CreateMemento(*this);
        SetRecord(*save, record.key, record);
    }
}

void LevelController::OnSceneLoadedAsync(const std::string& sceneName) {
    // The event names whichever scene was loaded, so only the current resort's own scene is passed
    // on as LevelSceneLoaded.
    if (currentLevelData_ != nullptr && sceneName == GetSceneNameByLevelData(currentLevelData_)) {
        EventsController::TriggerEvent(LevelControllerEvent::LevelSceneLoaded);
    }
}

void LevelController::LoadNextLevel() {
    // Looked up before anything is touched: in the last resort this is null, and the method
    // returns with wallet and save unchanged.
    const Data::LevelData* next = GetNextLevelData();
    if (next == nullptr) {
        platform::log::Info("No more levels available!");
        return;
    }
    EventsController::TriggerEvent(LevelControllerEvent::PreLoadLevelScene);
    saveAfterSceneLoaded_ = true;
    if (GameController* wallet = GameController::Instance()) {
        wallet->ResetGame();
    }
    // The reset is saved while the old resort is still current; nothing is saved again until
    // the new resort has been built.
    SaveController* save = SaveController::Instance();
    if (save != nullptr) {
        save->Save(false);
        save->SetCanSave(false);
    }
    // Taken now because the callback overwrites the index. Leaving index 0 reports resort 1 to
    // analytics and logs a change from 1 to 2.
    const int oldNumber = currentLevelDataIndex_ + 1;
    SceneController* scenes = SceneController::Instance();
    if (scenes == nullptr) {
        platform::log::Error("The next resort cannot be loaded: there is no scene controller");
        return;
    }
    // The scene name comes from the resort being left, so it is built before the callback changes
    // currentLevelData_. Until the callback runs, all queries still answer for the old resort. It
    // holds this and next as plain pointers, so the controller and the level data must still exist
    // by then.
    scenes->UnloadSceneAsync(GetSceneNameByLevelData(currentLevelData_), [this, next, oldNumber] {
        currentLevelData_ = next;
        currentLevelDataIndex_ = GetIndexOfLevelData(next);
        if (SceneController* loader = SceneController::Instance()) {
            loader->LoadAsyncSceneAdditive(GetSceneNameByLevelData(next));
        }
        AnalyticsUtil::SendAllAnalyticsReachedLevelEvent(oldNumber);
        platform::log::Info("Change level from: {} to {}", oldNumber, currentLevelDataIndex_ + 1);
    });
}

void LevelController::OnPostEverythingLoaded() {
    // Only a move begun by LoadNextLevel sets the flag; after the load that Start asks for, there
    // is nothing to turn back on.
    if (!saveAfterSceneLoaded_) {
        return;
    }
    if (SaveController* save = SaveController::Instance()) {
        // Saving has to be allowed again before Save is called. By now currentLevelData_ is the
        // new resort, so a record made from it holds the new index.
        save->SetCanSave(true);
        save->Save(false);
    }
    saveAfterSceneLoaded_ = false;
}

int LevelController::TotalLevelsCount() const {
    return levelDataCollection_ != nullptr
               ? static_cast<int>(levelDataCollection_->levelsData.size())
               : 0;
}

int LevelController::GetIndexOfLevelData(const Data::LevelData* data) const {
    return levelDataCollection_ != nullptr && data != nullptr ? levelDataCollection_->IndexOf(*data)
                                                              : -1;
}

const Data::LevelData* LevelController::GetLevelDataByIndex(int index) const {
    if (index < 0 || index >= TotalLevelsCount()) {
        return nullptr;
    }
    return levelDataCollection_->levelsData[static_cast<size_t>(index)];
}

const Data::LevelData* LevelController::GetNextLevelData() const {
    // With 3 resorts, index 2 asks for 3 and gets null. With no current resort, -1 + 1 gives the
    // first one.
    return GetLevelDataByIndex(GetIndexOfLevelData(currentLevelData_) + 1);
}

int LevelController::GetClampedIndexOfLevelData(const Data::LevelData* data, int add) const {
    // Three scenes of the build are not levels, so 8 scenes leave 5 levels and results from 0 to
    // 5. Resort index 4 with add 1 gives 5, and index 5 with add 1 is held at 5 too, so resorts
    // beyond the last level scene share it. The inner max keeps the upper bound from dropping
    // below 0, which std::clamp does not allow.
    const int levelScenes = engine().scenes().sceneCountInBuildSettings() - 3;
    return std::clamp(GetIndexOfLevelData(data) + add, 0, std::max(0, levelScenes));
}

double LevelController::GetLevelProfitMultiplier() const {
    double multiplier = 1;
    const int current = GetIndexOfLevelData(currentLevelData_);
    // The bonus builds up over the resorts: at index 1 with multipliers 2 and 3 the product is 6,
    // and a temperature bonus of 0.5 makes it 9. With no current resort the loop does not run and
    // only the temperature factor remains.
    for (int i = 0; i <= current; ++i) {
        if (const Data::LevelData* level = GetLevelDataByIndex(i)) {
            multiplier *= level->GetRemoteProfitBonusMultiplier();
        }
    }
    return multiplier * GetEpicUpgradeCityProfitMultiplier();
}

float LevelController::GetEpicUpgradeCityProfitMultiplier() const {
    const IEpicUpgradeBonuses* epic = ServiceLocator<IEpicUpgradeBonuses>::Instance();
    const float bonus =
        epic != nullptr ? epic->GetCurrentBonusValueByType(Data::EpicUpgradeType::HigherTemperature)
                        : 0;
    // An upgrade without a bonus record answers -1; that must not wipe out every resort's profit.
    return 1.0f + std::max(bonus, 0.0f);
}

std::string LevelController::GetSceneNameByLevelData(const Data::LevelData* data) const {
    // Adding 1 turns the zero-based index into the scene number, so resort 0 is shown by Level_1.
    // Loading, unloading and the check in OnSceneLoadedAsync all use this name and must agree on
    // it.
    return "Level_" + std::to_string(GetClampedIndexOfLevelData(data, 1));
}

}  // namespace Brimvale::Controllers::Gameplay
