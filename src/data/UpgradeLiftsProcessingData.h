#pragma once

#include <string_view>
#include <vector>

#include "data/BonusData.h"
#include "data/UpgradeProcessingData.h"

namespace Brimvale::Data {

// The lifts' speed track; its milestones switch the lifts' model and cap the level.
class UpgradeLiftsProcessingData : public UpgradeProcessingData {
public:
    static constexpr std::string_view kKind = "UpgradeLiftsProcessingData";

    std::vector<BonusData> bonusDatas;  // ascending by level

    // The highest milestone; the stored maximum while no milestone is authored.
    int MaxLevel() const override;
    const BonusData* GetBonusDataByLevel(int level) const;
    const BonusData* GetNextBonusDataByLevel(int level) const;

    std::string_view Kind() const override { return kKind; }
    void Read(RecordReader& fields) override;
    nlohmann::json ToJson() const override;
};

}  // namespace Brimvale::Data
