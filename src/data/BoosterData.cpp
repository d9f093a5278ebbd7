/*
 * Reads a booster, checks its prices, level limit and bonus, and writes it back under the same
 * field names. Read takes in the fields before the check that combines type, level limit and
 * bonus.
 */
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
    // 0 passes: it is a booster that can't be raised, and makes the product checked below 0.
    if (maxLevel < 0) {
        fields.Fail("maxLevel", "must be at least 0: boosters have no unlimited level");
    }
    fields.Field("bonusPerLevelMultiplier", bonusPerLevelMultiplier);
    fields.Require("boosterType", boosterType != BoosterType::None, "must name what it raises");
    fields.NotNegative("basePrice", basePrice);
    fields.NotNegative("upgradePrice", upgradePrice);
    fields.Positive("bonusPerLevelMultiplier", bonusPerLevelMultiplier);
    // Discounts and speed-ups take their bonus off 1: at 1 or more a price or a service would
    // fall to nothing and turn round.
    if (boosterType == BoosterType::Discount || boosterType == BoosterType::Speed) {
        // The bonus at the highest level is what counts: 0.25 with maxLevel 3 gives 0.75 and
        // passes, with maxLevel 4 it gives 1 and fails.
        fields.Require("bonusPerLevelMultiplier",
                       bonusPerLevelMultiplier * static_cast<float>(maxLevel) < 1.0f,
                       "times maxLevel must stay below 1 for a discount or speed booster");
    }
}

nlohmann::json BoosterData::ToJson() const {
    // Name and Guid are written here but not read above: the loader fills them before it calls
    // Read.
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
