#include "data/BoosterDataCollection.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "data/BoosterData.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

void BoosterDataCollection::Read(RecordReader& fields) {
    // A booster listed twice would be two boosters saved under one Guid.
    if (fields.Has("boosterDatas")) {
        std::vector<std::string> names;
        fields.Field("boosterDatas", names);
        std::set<std::string> seen;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!seen.insert(names[i]).second) {
                fields.Fail("boosterDatas[" + std::to_string(i) + "]",
                            "'" + names[i] + "' is listed twice");
            }
        }
    }
    fields.References("boosterDatas", boosterDatas);
}

nlohmann::json BoosterDataCollection::ToJson() const {
    nlohmann::json names = nlohmann::json::array();
    for (const BoosterData* booster : boosterDatas) {
        names.push_back(booster != nullptr ? booster->name : std::string());
    }
    return {{"name", name}, {"boosterDatas", std::move(names)}};
}

}  // namespace Brimvale::Data
