/*
 * Computes a section's profit and upgrade price per level and answers questions about its
 * milestones. Profit and price come from the authored numbers, while the milestone lookups and the
 * maximum level come from bonusDatas through BonusData. The plain profit and the milestone
 * multiplier are separate results, left to the caller to combine.
 */
#include "data/UpgradeProfitData.h"
#include "data/PriceList.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

// Level 1 gives baseProfit itself. With a base of 10 and a bonus of 2, level 4 gives 10 + 2 * 3 =
// 16, before any milestone multiplier.
double UpgradeProfitData::GetProfitByLevel(int level) const {
    return baseProfit + profitUpgradeBonus * (static_cast<double>(level) - 1);
}

int UpgradeProfitData::MaxLevel() const {
    // There is no stored maximum: editing the milestones also moves the level cap.
    return BonusData::MaxLevelOf(bonusDatas);
}

double UpgradeProfitData::GetUpgradeCost(int level) const {
    return GeometricPriceAtLevel(baseProfitUpgradeCost, profitUpgradeCostMultiplier, level);
}

const BonusData* UpgradeProfitData::GetBonusDataByLevel(int level) const {
    return BonusData::ByLevel(bonusDatas, level);
}

const BonusData* UpgradeProfitData::GetNextBonusDataByLevel(int level) const {
    return BonusData::NextByLevel(bonusDatas, level);
}

const BonusData* UpgradeProfitData::GetPreviousBonusDataByLevel(int level) const {
    return BonusData::PreviousByLevel(bonusDatas, level);
}

double UpgradeProfitData::GetBonusMultiplierByLevel(int level) const {
    return BonusData::MultiplierByLevel(bonusDatas, level);
}

void UpgradeProfitData::Read(RecordReader& fields) {
    fields.Field("baseProfit", baseProfit);
    fields.Field("baseProfitUpgradeCost", baseProfitUpgradeCost);
    fields.Field("profitUpgradeBonus", profitUpgradeBonus);
    fields.Field("profitUpgradeCostMultiplier", profitUpgradeCostMultiplier);
    BonusData::ReadList(fields, bonusDatas);
    fields.NotNegative("baseProfit", baseProfit);
    fields.NotNegative("baseProfitUpgradeCost", baseProfitUpgradeCost);
    fields.NotNegative("profitUpgradeBonus", profitUpgradeBonus);
    // The field's default of 0 is not positive, so the data has to supply a multiplier.
    fields.Positive("profitUpgradeCostMultiplier", profitUpgradeCostMultiplier);
}

nlohmann::json UpgradeProfitData::ToJson() const {
    return {{"kind", kKind},
            {"baseProfit", baseProfit},
            {"baseProfitUpgradeCost", baseProfitUpgradeCost},
            {"profitUpgradeBonus", profitUpgradeBonus},
            {"profitUpgradeCostMultiplier", profitUpgradeCostMultiplier},
            {"bonusDatas", BonusData::ListToJson(bonusDatas)}};
}

}  // namespace Brimvale::Data
