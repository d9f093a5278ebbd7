/*
 * Fills a permanent upgrade from its content record, refuses values that cannot describe one, and
 * writes it back under the same keys. Both directions ask the virtual Kind(), so the derived
 * upgrade kinds share this code and still carry their own kind name.
 */
#include "data/EpicUpgradeData.h"

#include <nlohmann/json.hpp>

#include "data/BonusFloatVariableData.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

void EpicUpgradeData::Read(RecordReader& fields) {
    fields.OptionalKind(Kind());
    fields.Field("title", title);
    fields.Field("description", description);
    fields.Enum("epicUpgradeType", epicUpgradeType, &EpicUpgradeTypeFromName);
    fields.Field("icon", icon);
    fields.Enum("epicUpgradeGroupType", epicUpgradeGroupType, &EpicUpgradeGroupTypeFromName);
    // 'All' has a row in the name table, so the name lookup accepts it and it has to be refused
    // here.
    if (epicUpgradeGroupType == EpicUpgradeGroupType::All) {
        fields.Fail("epicUpgradeGroupType", "'All' is a query value; no record belongs to it");
    }
    fields.Field("basePrice", basePrice);
    fields.Field("upgradePrice", upgradePrice);
    fields.Field("maxLevel", maxLevel);
    // -1 and 0 both pass; -2 is the first value refused.
    if (maxLevel < -1) {
        fields.Fail("maxLevel", "must be -1 (no limit) or at least 0");
    }
    fields.Reference("bonusValue", bonusValue);
    fields.Field("hasProgressBar", hasProgressBar);
    fields.Field("isGrantOnly", isGrantOnly);
    fields.Field("isVisibleInEpicUpgradeView", isVisibleInEpicUpgradeView);
    fields.Field("upgradePricesPredefined", upgradePricesPredefined);
    // 'None' is a readable name as well as the default, so this catches both an authored 'None'
    // and a field left out.
    fields.Require("epicUpgradeType", epicUpgradeType != EpicUpgradeType::None,
                   "must name the upgrade's effect");
    fields.NotNegative("basePrice", basePrice);
    fields.NotNegative("upgradePrice", upgradePrice);
    fields.EachNotNegative("upgradePricesPredefined", upgradePricesPredefined);
}

// The bonus is written as the name of its record, and as an empty string when the upgrade has
// none.
nlohmann::json EpicUpgradeData::ToJson() const {
    return {{"kind", Kind()},
            {"name", name},
            {"Guid", Guid},
            {"title", title},
            {"description", description},
            {"epicUpgradeType", EpicUpgradeTypeName(epicUpgradeType)},
            {"icon", icon},
            {"epicUpgradeGroupType", EpicUpgradeGroupTypeName(epicUpgradeGroupType)},
            {"basePrice", basePrice},
            {"upgradePrice", upgradePrice},
            {"maxLevel", maxLevel},
            {"bonusValue", bonusValue != nullptr ? bonusValue->name : std::string()},
            {"hasProgressBar", hasProgressBar},
            {"isGrantOnly", isGrantOnly},
            {"isVisibleInEpicUpgradeView", isVisibleInEpicUpgradeView},
            {"upgradePricesPredefined", upgradePricesPredefined}};
}

}  // namespace Brimvale::Data
