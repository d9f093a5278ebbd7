/*
 * Computes the time of a service and the price of its upgrades from a level and five authored
 * numbers. Read fills those numbers and checks them; the getters then work from them alone and
 * cache nothing. The lifts' track builds on this class and reuses its Read and ToJson.
 */
#include "data/UpgradeProcessingData.h"
#include "data/PriceList.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "data/RecordReader.h"

namespace Brimvale::Data {

float UpgradeProcessingData::GetProcessingTime(int level) const {
    // A zero base time would divide by zero and give NaN at level 1; such a service takes no
    // time at every level.
    if (!(baseProcessingTime > 0.0f)) {
        return 0.0f;
    }
    // Bonuses add up on the rate per minute, not on the time. With a base time of 6 s and a
    // multiplier of 0.05 the base rate is 10; level 21 adds 0.05 * 10 * 20 = 10, so a service
    // takes 60 / 20 = 3 s.
    const float baseRate = 60.0f / baseProcessingTime;
    // Widened before the subtraction so that the lowest int cannot overflow.
    const float levelsAbove = static_cast<float>(static_cast<int64_t>(level) - 1);
    return 60.0f / (baseRate + processingLevelBonusMultiplier * baseRate * levelsAbove);
}

int UpgradeProcessingData::MaxLevel() const {
    return maxProcessingLevel;
}

double UpgradeProcessingData::GetUpgradeCost(int level) const {
    return GeometricPriceAtLevel(baseProcessingUpgradeCost, processingUpgradeCostMultiplier, level);
}

void UpgradeProcessingData::Read(RecordReader& fields) {
    fields.Field("baseProcessingTime", baseProcessingTime);
    fields.Field("processingLevelBonusMultiplier", processingLevelBonusMultiplier);
    fields.Field("baseProcessingUpgradeCost", baseProcessingUpgradeCost);
    fields.Field("processingUpgradeCostMultiplier", processingUpgradeCostMultiplier);
    fields.Field("maxProcessingLevel", maxProcessingLevel);
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(baseProcessingTime > 0.0f)) {
        fields.Fail("baseProcessingTime", "must be greater than 0 seconds");
    }
    // A level that gains no speed would be paid for nothing; a negative one slows service down.
    fields.Positive("processingLevelBonusMultiplier", processingLevelBonusMultiplier);
    fields.NotNegative("baseProcessingUpgradeCost", baseProcessingUpgradeCost);
    fields.Positive("processingUpgradeCostMultiplier", processingUpgradeCostMultiplier);
    fields.AtLeast("maxProcessingLevel", maxProcessingLevel, 1);
}

nlohmann::json UpgradeProcessingData::ToJson() const {
    // Kind() is virtual, so a derived track that calls this writes its own kind, not this class's
    // kKind.
    return {{"kind", Kind()},
            {"baseProcessingTime", baseProcessingTime},
            {"processingLevelBonusMultiplier", processingLevelBonusMultiplier},
            {"baseProcessingUpgradeCost", baseProcessingUpgradeCost},
            {"processingUpgradeCostMultiplier", processingUpgradeCostMultiplier},
            {"maxProcessingLevel", maxProcessingLevel}};
}

}  // namespace Brimvale::Data
