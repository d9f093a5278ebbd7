#pragma once
// The quest chain in the order the player meets it.

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class BaseQuestData;
class RecordReader;

class QuestDataCollection : public DataRecord {
public:
    static constexpr std::string_view kKind = "QuestDataCollection";

    std::vector<const BaseQuestData*> questsDataList;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
