/*
 * Reads, checks and writes the limit on a meteor's extra customers.
 */
#include "data/MeteorData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

void MeteorData::Read(RecordReader& fields) {
    fields.Field("maxCustomersBonus", maxCustomersBonus);
    // 0 is allowed and leaves no room for extra customers.
    fields.AtLeast("maxCustomersBonus", maxCustomersBonus, 0);
}

nlohmann::json MeteorData::ToJson() const {
    return {{"name", name}, {"maxCustomersBonus", maxCustomersBonus}};
}

}  // namespace Brimvale::Data
