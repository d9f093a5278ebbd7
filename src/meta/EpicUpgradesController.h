#pragma once
// The permanent upgrades bought with diamonds: one EpicUpgrade per record, built on the first
// EverythingLoaded and kept for the whole run; levels survive every move to another resort.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "data/EpicUpgradeType.h"
#include "data/SectionType.h"
#include "economy/EpicUpgradesControllerEvents.h"
#include "economy/ProgressionQueries.h"
#include "meta/EpicUpgrade.h"
#include "services/AdsQueries.h"

namespace Brimvale::Data {
class EpicUpgradeDataCollection;
}

namespace Brimvale::Controllers::Gameplay {

class EpicUpgradesController : public ServiceSingleton<EpicUpgradesController>,
                               public IEpicUpgradeBonuses,
                               public Project::IAdsEntitlement {
public:
    using EventType = EpicUpgradesControllerEventType;

    void Configure(platform::FieldReader& fields) override;
    const Data::EpicUpgradeDataCollection* epicUpgradeDataCollection() const {
        return epicUpgradeDataCollection_;
    }
    void SetEpicUpgradeDataCollection(const Data::EpicUpgradeDataCollection* collection) {
        epicUpgradeDataCollection_ = collection;
    }

    // In record order; empty until the first EverythingLoaded.
    const std::vector<std::unique_ptr<EpicUpgrade>>& upgradesList() const { return upgradesList_; }

    // The first upgrade of that type; null when there is none.
    EpicUpgrade* GetEpicUpgradeByType(Data::EpicUpgradeType type) const;
    // The first manager of the Managers group for that section type; null when there is none.
    EpicUpgrade* GetManagerEpicUpgradeBySectionType(Data::SectionType sectionType) const;
    // Bonus per level times the level; -1 when the record has no bonus, 0 for no upgrade.
    float GetCurrentBonusValue(const EpicUpgrade* upgrade) const;
    // Diamonds for the next level; 0 for no upgrade.
    int32_t GetUpgradePrice(const EpicUpgrade* upgrade) const;
    // False for no upgrade and for an upgrade without a limit.
    bool HasMaxLevel(const EpicUpgrade* epicUpgrade) const;
    // Raises the level by one unless it is at its maximum. With useDiamonds the price is taken
    // from the wallet without a balance check: callers check first.
    void Upgrade(EpicUpgrade* epicUpgrade, bool useDiamonds);

    // The distinct groups of the records, in order of first appearance.
    std::vector<Data::EpicUpgradeGroupType> GetEpicUpgradeGroupTypes() const;
    // The title of a group's header; empty for a group that shows none.
    std::string GetGroupTranslationByType(Data::EpicUpgradeGroupType type) const;
    // All: every upgrade; otherwise the upgrades of that group, in record order.
    std::vector<EpicUpgrade*> GetUpgrades(Data::EpicUpgradeGroupType groupType) const;

    bool IsNoAdsBought() const override;
    bool IsGuardBought() const override;

    float GetCurrentBonusValueByType(Data::EpicUpgradeType type) const override;
    bool TryGetManagerBonusValue(Data::SectionType type, float& bonus) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct EpicUpgradesControllerSaveData;

    void OnEverythingLoaded();
    void OnPrepareSaveData();

    const Data::EpicUpgradeDataCollection* epicUpgradeDataCollection_ = nullptr;
    std::vector<std::unique_ptr<EpicUpgrade>> upgradesList_;
};

struct EpicUpgradeSaveData {
    std::string Guid;
    int32_t Level = 0;
};
BRIMVALE_DECLARE_SAVE_RECORD(EpicUpgradeSaveData)

struct EpicUpgradesControllerSaveData {
    std::vector<EpicUpgradeSaveData> upgradesSaveData;

    static constexpr const char* key = "epicUpgradesData";
    void CreateMemento(const EpicUpgradesController& owner);
    // Entries whose Guid matches no upgrade are ignored; upgrades without one keep their level.
    void RestoreMemento(EpicUpgradesController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(EpicUpgradesControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
