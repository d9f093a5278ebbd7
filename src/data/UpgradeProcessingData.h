#pragma once

#include <cstdint>
#include <string_view>

#include "data/BaseUpgradeData.h"

namespace Brimvale::Data {

// Service speed: each level adds `processingLevelBonusMultiplier` of the base service rate.
class UpgradeProcessingData : public BaseUpgradeData {
public:
    static constexpr std::string_view kKind = "UpgradeProcessingData";

    float baseProcessingTime = 0;  // seconds at level 1; authored data must make it positive
    float processingLevelBonusMultiplier = 0.05f;
    double baseProcessingUpgradeCost = 0;
    double processingUpgradeCostMultiplier = 1.8;
    int32_t maxProcessingLevel = 100;

    // Seconds per service at `level`, in 32-bit floating point.
    float GetProcessingTime(int level) const;
    int MaxLevel() const override;
    double GetUpgradeCost(int level) const override;

    std::string_view Kind() const override { return kKind; }
    void Read(RecordReader& fields) override;
    nlohmann::json ToJson() const override;
};

}  // namespace Brimvale::Data
