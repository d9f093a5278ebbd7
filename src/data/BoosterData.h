#pragma once
// One permanent booster of a section kind, bought with diamonds; its Guid keys the saved level.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

#include "data/EpicUpgradeType.h"
#include "data/GuidRecord.h"
#include "data/SectionType.h"

namespace Brimvale::Data {

class RecordReader;

class BoosterData : public GuidRecord {
public:
    static constexpr std::string_view kKind = "BoosterData";

    SectionType sectionType = SectionType::None;
    BoosterType boosterType = BoosterType::None;
    int32_t basePrice = 0;              // diamonds
    int32_t upgradePrice = 0;           // diamonds added per level owned
    int32_t maxLevel = 0;               // there is no unlimited booster
    float bonusPerLevelMultiplier = 0;  // 0.1: 10 % per level

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
