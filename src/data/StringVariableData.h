#pragma once
// A shared text, such as a configured scene name.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class RecordReader;

class StringVariableData : public DataRecord {
public:
    static constexpr std::string_view kKind = "StringVariableData";

    std::string value;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
