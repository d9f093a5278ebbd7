#pragma once
// The resorts in order; a resort's position here is its index everywhere (scene number - 1).

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class LevelData;
class RecordReader;

class LevelDataCollection : public DataRecord {
public:
    static constexpr std::string_view kKind = "LevelDataCollection";

    std::vector<const LevelData*> levelsData;

    // Position of `data` in the list, -1 when absent.
    int IndexOf(const LevelData& data) const;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
