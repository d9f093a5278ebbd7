/*
 * Holds the epic upgrades, built from the data collection on the first EverythingLoaded, and gives
 * out their levels, prices, bonuses and groups. Most queries find an upgrade by type or section
 * and pass the pointer on to a method that accepts null, so a missing upgrade yields a neutral
 * answer. Upgrade raises a level, either paid with diamonds or free, and then triggers
 * EpicUpgradeUpgraded. Levels are saved by Guid, and saving waits until the list has been built.
 */
#include "meta/EpicUpgradesController.h"

#include <algorithm>
#include <limits>

#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "data/BonusFloatVariableData.h"
#include "data/DataLibrary.h"
#include "data/EpicUpgradeData.h"
#include "data/EpicUpgradeDataCollection.h"
#include "data/EpicUpgradeDataManager.h"
#include "economy/GameController.h"
#include "platform/log/Log.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(EpicUpgradeSaveData, Guid, Level)
BRIMVALE_SAVE_RECORD(EpicUpgradesControllerSaveData, upgradesSaveData)

using Data::EpicUpgradeGroupType;
using Data::EpicUpgradeType;
using Project::SaveController;
using Project::SaveControllerEvent;

void EpicUpgradesControllerSaveData::CreateMemento(const EpicUpgradesController& owner) {
    upgradesSaveData.clear();
    for (const auto& upgrade : owner.upgradesList_) {
        upgradesSaveData.push_back({upgrade->Data().Guid, upgrade->Level()});
    }
}

// Looks up each entry by Guid, so the order of the records does not matter. Entries that match
// nothing are passed over, and upgrades without an entry keep the level they have.
void EpicUpgradesControllerSaveData::RestoreMemento(EpicUpgradesController& owner) const {
    for (const EpicUpgradeSaveData& entry : upgradesSaveData) {
        for (const auto& upgrade : owner.upgradesList_) {
            if (upgrade->Data().Guid == entry.Guid) {
                // No limit still leaves room for the next level.
                const int32_t highest = upgrade->Data().maxLevel < 0
                                            ? std::numeric_limits<int32_t>::max() - 1
                                            : upgrade->Data().maxLevel;
                // For an upgrade without a limit the range ends at 2147483646, so that Upgrade can
                // still add one without overflowing.
                upgrade->SetLevel(RestoredInRange("level of epic upgrade " + entry.Guid,
                                                  entry.Level, 0, highest));
                break;
            }
        }
    }
}

void EpicUpgradesController::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "epicUpgradeDataCollection", epicUpgradeDataCollection_);
}

void EpicUpgradesController::OnEnable() {
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &EpicUpgradesController::OnEverythingLoaded);
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &EpicUpgradesController::OnPrepareSaveData);
}

void EpicUpgradesController::OnDisable() {
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &EpicUpgradesController::OnEverythingLoaded);
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &EpicUpgradesController::OnPrepareSaveData);
}

void EpicUpgradesController::OnEverythingLoaded() {
    // EverythingLoaded can come more than once. Building only into an empty list avoids duplicates
    // and keeps pointers given out earlier valid.
    if (upgradesList_.empty() && epicUpgradeDataCollection_ != nullptr) {
        for (const Data::EpicUpgradeData* data : epicUpgradeDataCollection_->epicUpgradeDatas) {
            upgradesList_.push_back(std::make_unique<EpicUpgrade>(*data));
        }
    }
    // Applied after the list is built, since RestoreMemento can only set levels on upgrades that
    // exist.
    EpicUpgradesControllerSaveData record;
    if (SaveController* save = SaveController::Instance();
        save != nullptr && TryGetRecord(*save, record.key, record)) {
        record.RestoreMemento(*this);
    }
}

void EpicUpgradesController::OnPrepareSaveData() {
    // Before the first EverythingLoaded the list is not built yet; writing it then would erase
    // the levels.
    if (upgradesList_.empty() && epicUpgradeDataCollection_ != nullptr &&
        !epicUpgradeDataCollection_->epicUpgradeDatas.empty()) {
        return;
    }
    if (SaveController* save = SaveController::Instance()) {
        EpicUpgradesControllerSaveData record;
        record.CreateMemento(*this);
        SetRecord(*save, record.key, record);
    }
}

// Finds the first upgrade of that type; null when there is none, which includes the time before
// the list is built. The list keeps ownership.
EpicUpgrade* EpicUpgradesController::GetEpicUpgradeByType(EpicUpgradeType type) const {
    for (const auto& upgrade : upgradesList_) {
        if (upgrade->Data().epicUpgradeType == type) {
            return upgrade.get();
        }
    }
    return nullptr;
}

EpicUpgrade* EpicUpgradesController::GetManagerEpicUpgradeBySectionType(
    Data::SectionType sectionType) const {
    for (const auto& upgrade : upgradesList_) {
        // The section is a field of the manager record, so the cast picks out those records and
        // gives null for the others. The group is tested as well, so a manager record filed under
        // another group is not returned.
        const auto* manager = dynamic_cast<const Data::EpicUpgradeDataManager*>(&upgrade->Data());
        if (manager != nullptr && manager->epicUpgradeGroupType == EpicUpgradeGroupType::Managers &&
            manager->sectionType == sectionType) {
            return upgrade.get();
        }
    }
    return nullptr;
}

// There are two special results: 0 for no upgrade and -1 for an upgrade without a bonus record.
// Callers that calculate with the value must allow for the -1, as the ad campaign does by raising
// negative bonuses to 0. Otherwise a value of 0.5 at level 4 gives 2.
float EpicUpgradesController::GetCurrentBonusValue(const EpicUpgrade* upgrade) const {
    if (upgrade == nullptr) {
        return 0;
    }
    const Data::BonusFloatVariableData* bonus = upgrade->Data().bonusValue;
    return bonus != nullptr ? bonus->value * static_cast<float>(upgrade->Level()) : -1.0f;
}

int32_t EpicUpgradesController::GetUpgradePrice(const EpicUpgrade* upgrade) const {
    if (upgrade == nullptr) {
        return 0;
    }
    const Data::EpicUpgradeData& data = upgrade->Data();
    const int32_t level = upgrade->Level();
    // A price table replaces the formula entirely and is indexed by the owned level. With prices
    // 5, 10 and 20, level 1 pays 10 for the next level, and level 3 lies past the end and gives 0.
    if (!data.upgradePricesPredefined.empty()) {
        if (level < 0 || static_cast<size_t>(level) >= data.upgradePricesPredefined.size()) {
            return 0;
        }
        return data.upgradePricesPredefined[static_cast<size_t>(level)];
    }
    // Wide arithmetic so that a huge level saturates instead of wrapping to a negative price.
    const int64_t price = static_cast<int64_t>(data.basePrice) +
                          static_cast<int64_t>(data.upgradePrice) * static_cast<int64_t>(level);
    // With a basePrice of 100 and an upgradePrice of 50, level 2147483646 comes to 107374182400,
    // which is returned as 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(price, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool EpicUpgradesController::HasMaxLevel(const EpicUpgrade* epicUpgrade) const {
    // A maxLevel of -1 means no limit. Without this test level 0 would already be at or above it
    // and the upgrade would count as full.
    if (epicUpgrade == nullptr || epicUpgrade->Data().maxLevel == -1) {
        return false;
    }
    return epicUpgrade->Level() >= epicUpgrade->Data().maxLevel;
}

// With useDiamonds false the level is free: no wallet is needed and no purchase is sent to
// analytics. The balance is not compared with the price here, so a caller that charges has to
// check it first.
void EpicUpgradesController::Upgrade(EpicUpgrade* epicUpgrade, bool useDiamonds) {
    if (epicUpgrade == nullptr || HasMaxLevel(epicUpgrade)) {
        return;
    }
    // Read before the level goes up, because the price depends on the current level.
    const int32_t price = GetUpgradePrice(epicUpgrade);
    GameController* wallet = useDiamonds ? GameController::Instance() : nullptr;
    if (useDiamonds && wallet == nullptr) {
        // A paid level without a wallet to pay from would be a free one.
        platform::log::Error("The epic upgrade {} was not raised: there is no wallet to pay from",
                             Data::EpicUpgradeTypeName(epicUpgrade->Data().epicUpgradeType));
        return;
    }
    epicUpgrade->SetLevel(epicUpgrade->Level() + 1);
    // The wallet is set only for a paid upgrade, so this test also keeps free levels out of the
    // purchase analytics.
    if (wallet != nullptr) {
        wallet->RemoveDiamonds(price);
        AnalyticsUtil::SendAllAnalyticsEvent(
            AnalyticsEventType::EpicUpgradeBought,
            std::string(Data::EpicUpgradeTypeName(epicUpgrade->Data().epicUpgradeType)));
    }
    // Comes after the level change and the payment, so listeners read the final state.
    EventsController::TriggerEvent(EventType::EpicUpgradeUpgraded, epicUpgrade);
}

// Groups appear once each, in the order the list first meets them: Ads, Managers, Ads gives Ads,
// Managers.
std::vector<EpicUpgradeGroupType> EpicUpgradesController::GetEpicUpgradeGroupTypes() const {
    std::vector<EpicUpgradeGroupType> groups;
    for (const auto& upgrade : upgradesList_) {
        const EpicUpgradeGroupType group = upgrade->Data().epicUpgradeGroupType;
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
            groups.push_back(group);
        }
    }
    return groups;
}

std::string EpicUpgradesController::GetGroupTranslationByType(EpicUpgradeGroupType type) const {
    // The localisation table arrives with its own controller; until then the term key stands in
    // for its text.
    switch (type) {
        case EpicUpgradeGroupType::Managers:
            return "EpicUpgradesGroupManagersTitle";
        case EpicUpgradeGroupType::Ads:
            return "EpicUpgradesGroupAdsTitle";
        // Any other group, All included, has no term key and gives an empty string.
        default:
            return {};
    }
}

// All acts as a wildcard here and takes in each upgrade whatever its group. The order is that of
// the list, and the pointers stay owned by it.
std::vector<EpicUpgrade*> EpicUpgradesController::GetUpgrades(
    EpicUpgradeGroupType groupType) const {
    std::vector<EpicUpgrade*> upgrades;
    for (const auto& upgrade : upgradesList_) {
        if (groupType == EpicUpgradeGroupType::All ||
            upgrade->Data().epicUpgradeGroupType == groupType) {
            upgrades.push_back(upgrade.get());
        }
    }
    return upgrades;
}

// Bought means that the upgrade stands at its last level. A missing upgrade arrives as null, for
// which HasMaxLevel gives false, so it counts as not bought.
bool EpicUpgradesController::IsNoAdsBought() const {
    return HasMaxLevel(GetEpicUpgradeByType(EpicUpgradeType::NoAds));
}

bool EpicUpgradesController::IsGuardBought() const {
    return HasMaxLevel(GetEpicUpgradeByType(EpicUpgradeType::GuardianOfHell));
}

// Gives 0 when no upgrade has this type and -1 when the upgrade has no bonus record.
float EpicUpgradesController::GetCurrentBonusValueByType(EpicUpgradeType type) const {
    return GetCurrentBonusValue(GetEpicUpgradeByType(type));
}

// Leaves bonus untouched when the section has no manager upgrade. True means only that one exists:
// at level 0 the bonus is 0, and without a bonus record it is -1.
bool EpicUpgradesController::TryGetManagerBonusValue(Data::SectionType type, float& bonus) const {
    const EpicUpgrade* manager = GetManagerEpicUpgradeBySectionType(type);
    if (manager == nullptr) {
        return false;
    }
    bonus = GetCurrentBonusValue(manager);
    return true;
}

}  // namespace Brimvale::Controllers::Gameplay
