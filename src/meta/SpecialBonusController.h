#pragma once
// Special bonus offers: icons that pop up at random intervals (two at most), hide when ignored
// and come back later; the two timed bonuses (fast progress, instant entrance); how often each
// offer was taken. Meteor and VIP are carried out by the agents on the same event.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "agents/SpecialBonusType.h"
#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "economy/ProgressionQueries.h"

namespace Brimvale::Controllers {

class SpecialBonusIcon;
class SpecialBonusItemData;

class SpecialBonusController : public ServiceSingleton<SpecialBonusController>,
                               public Gameplay::ISpecialBonusState {
public:
    static constexpr int32_t frequentUseCount = 6;
    static constexpr float frequentUseShortening = 30;

    SpecialBonusController();
    ~SpecialBonusController() override;

    void Configure(platform::FieldReader& fields) override;

    bool IsFastProgressActive() const override { return fastProgressTime_ > 0; }
    bool IsInstantEntryActive() const override { return instantEntryTime_ > 0; }
    float CachedFastProgressMultiplier() const override { return cachedFastProgressMultiplier_; }
    double GetVipReward() const override;
    float FastProgressTime() const { return fastProgressTime_; }
    float InstantEntryTime() const { return instantEntryTime_; }
    bool UsingDragonFirstTime() const { return usingDragonFirstTime_; }
    void SetUsingDragonFirstTime(bool value) { usingDragonFirstTime_ = value; }

    // The record of the first icon of that kind; null without one.
    const SpecialBonusItemData* GetSpecialBonusDataByType(SpecialBonusType type) const;
    SpecialBonusIcon* GetSpecialBonusIconByType(SpecialBonusType type) const;
    bool IsIconVisible(SpecialBonusType type) const;
    void HideIconAndRestartTimer(SpecialBonusType type);

    const std::vector<SpecialBonusIcon*>& specialIcons() const { return specialIcons_; }
    const SpecialBonusIcon* firstSlot() const { return firstSlot_; }
    const SpecialBonusIcon* secondSlot() const { return secondSlot_; }
    float slotLockedTime() const { return slotLockedTime_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    friend struct SpecialIconsControllerSaveData;

    void OnEverythingLoaded();
    void OnPrepareSaveData();
    void OnRequestActivateSpecialBonus(const std::any& payload);
    void OnTimeInterval1s();
    bool AreIconsOpen() const;
    void ReleaseFirstSlot();
    void ReleaseSecondSlot();
    void Subscribe1s(bool subscribe);

    float slotLockedTime_ = 30;
    std::vector<SpecialBonusIcon*> specialIcons_;
    SpecialBonusIcon* firstSlot_ = nullptr;
    SpecialBonusIcon* secondSlot_ = nullptr;
    float fastProgressTime_ = 0;
    float instantEntryTime_ = 0;
    float cachedFastProgressMultiplier_ = 1;
    bool usingDragonFirstTime_ = true;
    bool restored_ = false;
    bool subscribed_ = false;
};

struct SpecialBonusIconSaveData {
    SpecialBonusType BonusType = SpecialBonusType::None;
    int32_t PlayerUsedCount = 0;
};
BRIMVALE_DECLARE_SAVE_RECORD(SpecialBonusIconSaveData)

struct SpecialIconsControllerSaveData {
    std::vector<SpecialBonusIconSaveData> bonuses;
    bool UsingHelicopterFirstTime = true;

    static constexpr const char* key = "specialIconsData";
    void CreateMemento(const SpecialBonusController& owner);
    // Negative counts are restored as 0, with a warning; kinds without an icon are ignored.
    void RestoreMemento(SpecialBonusController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(SpecialIconsControllerSaveData)

}  // namespace Brimvale::Controllers
