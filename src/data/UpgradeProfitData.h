/*
 * Declares the profit track of a section, whose authored fields are filled by Read and then used
 * by const getters that change nothing. Levels count from 1.
 */
#pragma once

#include <string_view>
#include <vector>

#include "data/BaseUpgradeData.h"
#include "data/BonusData.h"

namespace Brimvale::Data {

// Profit per service, growing linearly per level, with milestones that multiply it.
class UpgradeProfitData : public BaseUpgradeData {
public:
    static constexpr std::string_view kKind = "UpgradeProfitData";

    double baseProfit = 0;
    double baseProfitUpgradeCost = 0;
    // Added once for each level above the first.
    double profitUpgradeBonus = 0;
    double profitUpgradeCostMultiplier = 0;
    std::vector<BonusData> bonusDatas;  // ascending by level

    double GetProfitByLevel(int level) const;
    int MaxLevel() const override;
    double GetUpgradeCost(int level) const override;
    // The result may point into bonusDatas, so it should not be kept after that list changes.
    const BonusData* GetBonusDataByLevel(int level) const;
    const BonusData* GetNextBonusDataByLevel(int level) const;
    const BonusData* GetPreviousBonusDataByLevel(int level) const;
    double GetBonusMultiplierByLevel(int level) const;

    // Names the class of the object, which the duplicate check of SectionData compares.
    std::string_view Kind() const override { return kKind; }
    void Read(RecordReader& fields) override;
    nlohmann::json ToJson() const override;
};

}  // namespace Brimvale::Data
