#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class RecordReader;

class MeteorData : public DataRecord {
public:
    static constexpr std::string_view kKind = "MeteorData";

    int32_t maxCustomersBonus = 65;  // upper bound of the extra clients a meteor brings

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
