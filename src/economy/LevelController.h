#pragma once
// The chain of resorts: which one is current and which level scene shows it.

#include <string>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"

namespace Brimvale::Data {
class LevelData;
class LevelDataCollection;
}  // namespace Brimvale::Data

namespace Brimvale::Controllers::Gameplay {

class LevelController : public ServiceSingleton<LevelController> {
public:
    void Configure(platform::FieldReader& fields) override;
    void SetLevelDataCollection(const Data::LevelDataCollection* collection) {
        levelDataCollection_ = collection;
    }

    const Data::LevelData* CurrentLevelData() const { return currentLevelData_; }
    int CurrentLevelDataIndex() const { return currentLevelDataIndex_; }

    int TotalLevelsCount() const;
    int GetIndexOfLevelData(const Data::LevelData* data) const;
    const Data::LevelData* GetLevelDataByIndex(int index) const;
    const Data::LevelData* GetNextLevelData() const;
    std::string GetSceneNameByLevelData(const Data::LevelData* data) const;
    int GetClampedIndexOfLevelData(const Data::LevelData* data, int add) const;
    int GetClampedIndexOfLevelData() const {
        return GetClampedIndexOfLevelData(currentLevelData_, 0);
    }

    // The product of the profit multipliers of every resort reached so far, times the
    // temperature upgrade's factor.
    double GetLevelProfitMultiplier() const;
    float GetEpicUpgradeCityProfitMultiplier() const;

    // The prestige step: resets the resort's progress, saves, and replaces the level scene with
    // the next resort's. Nothing happens in the last resort.
    void LoadNextLevel();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend struct LevelControllerSaveData;

    void OnPrepareSaveData();
    void OnSceneLoadedAsync(const std::string& sceneName);
    void OnPostEverythingLoaded();
    void SelectLevel(int index);

    const Data::LevelDataCollection* levelDataCollection_ = nullptr;
    const Data::LevelData* currentLevelData_ = nullptr;
    int currentLevelDataIndex_ = 0;
    bool saveAfterSceneLoaded_ = false;
};

struct LevelControllerSaveData {
    int CurrentLevelDataIndex = 0;

    static constexpr const char* key = "levelController";
    void CreateMemento(const LevelController& owner);
    void RestoreMemento(LevelController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(LevelControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
