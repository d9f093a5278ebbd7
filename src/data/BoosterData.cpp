#include "data/BoosterData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

void BoosterData::Read(RecordReader& fields) {
    fields.Enum("sectionType", sectionType, &SectionTypeFromName);
    fields.Enum("boosterType", boosterType, &BoosterTypeFromName);
    fields.Field("basePrice", basePrice);
    fields.Field("upgradePrice", upgradePrice);
    fields.Field("maxLevel", maxLevel);
    if (maxLevel < 0) {
        fields.Fail("maxLevel", "must be at least 0: boosters have no unlimited level");
    }
    fields.Field("bonusPerLevelMultiplier", bonusPerLevelMultiplier);
}

nlohmann::json BoosterData::ToJson() const {
    return {{"name", name},
            {"Guid", Guid},
            {"sectionType", SectionTypeName(sectionType)},
            {"boosterType", BoosterTypeName(boosterType)},
            {"basePrice", basePrice},
            {"upgradePrice", upgradePrice},
            {"maxLevel", maxLevel},
            {"bonusPerLevelMultiplier", bonusPerLevelMultiplier}};
}

}  // namespace Brimvale::Data
