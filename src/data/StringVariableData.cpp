/*
 * Reads and writes a named text, refusing an empty value on reading; ToJson also writes the name,
 * which Read does not take from the fields.
 */
#include "data/StringVariableData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

void StringVariableData::Read(RecordReader& fields) {
    fields.Field("value", value);
    // It names a scene.
    fields.Require("value", !value.empty(), "must not be empty");
}

nlohmann::json StringVariableData::ToJson() const {
    return {{"name", name}, {"value", value}};
}

}  // namespace Brimvale::Data
