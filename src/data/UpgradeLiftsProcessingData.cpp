/*
 * Extends the processing track with a list of milestones, which is read, written and searched
 * through BonusData. Time and price still come from the base class.
 */
#include "data/UpgradeLiftsProcessingData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

int UpgradeLiftsProcessingData::MaxLevel() const {
    return bonusDatas.empty() ? UpgradeProcessingData::MaxLevel()
                              : BonusData::MaxLevelOf(bonusDatas);
}

const BonusData* UpgradeLiftsProcessingData::GetBonusDataByLevel(int level) const {
    return BonusData::ByLevel(bonusDatas, level);
}

const BonusData* UpgradeLiftsProcessingData::GetNextBonusDataByLevel(int level) const {
    return BonusData::NextByLevel(bonusDatas, level);
}

void UpgradeLiftsProcessingData::Read(RecordReader& fields) {
    // The base checks still apply, so maxProcessingLevel must be at least 1 even when milestones
    // set the cap.
    UpgradeProcessingData::Read(fields);
    BonusData::ReadList(fields, bonusDatas);
}

nlohmann::json UpgradeLiftsProcessingData::ToJson() const {
    // The base writes the virtual Kind(), so the kind is already this class's own.
    nlohmann::json json = UpgradeProcessingData::ToJson();
    json["bonusDatas"] = BonusData::ListToJson(bonusDatas);
    return json;
}

}  // namespace Brimvale::Data
