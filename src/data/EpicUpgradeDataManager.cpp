/*
 * Adds the section a manager works at to the shared upgrade fields, for reading and for writing.
 */
#include "data/EpicUpgradeDataManager.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

void EpicUpgradeDataManager::Read(RecordReader& fields) {
    // The base reads the common fields and sees this class's kind through the virtual Kind().
    EpicUpgradeData::Read(fields);
    fields.Enum("sectionType", sectionType, &SectionTypeFromName);
    fields.Require("sectionType", sectionType != SectionType::None,
                   "must name the section the manager works at");
}

nlohmann::json EpicUpgradeDataManager::ToJson() const {
    nlohmann::json json = EpicUpgradeData::ToJson();
    json["sectionType"] = SectionTypeName(sectionType);
    return json;
}

}  // namespace Brimvale::Data
