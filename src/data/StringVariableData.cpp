#include "data/StringVariableData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

void StringVariableData::Read(RecordReader& fields) {
    fields.Field("value", value);
}

nlohmann::json StringVariableData::ToJson() const {
    return {{"name", name}, {"value", value}};
}

}  // namespace Brimvale::Data
