#pragma once
// Every booster in the order of the controller and its save record.

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class BoosterData;
class RecordReader;

class BoosterDataCollection : public DataRecord {
public:
    static constexpr std::string_view kKind = "BoosterDataCollection";

    std::vector<const BoosterData*> boosterDatas;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
