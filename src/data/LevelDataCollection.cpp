#include "data/LevelDataCollection.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "data/LevelData.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

int LevelDataCollection::IndexOf(const LevelData& data) const {
    for (size_t i = 0; i < levelsData.size(); ++i) {
        if (levelsData[i] == &data) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void LevelDataCollection::Read(RecordReader& fields) {
    // A resort listed twice would have two indices, and the chain of resorts would loop.
    if (fields.Has("levelsData")) {
        std::vector<std::string> names;
        fields.Field("levelsData", names);
        std::set<std::string> seen;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!seen.insert(names[i]).second) {
                fields.Fail("levelsData[" + std::to_string(i) + "]",
                            "'" + names[i] + "' is listed twice");
            }
        }
    }
    fields.References("levelsData", levelsData);
    fields.HoldsAnEntry("levelsData", levelsData.size());
}

nlohmann::json LevelDataCollection::ToJson() const {
    nlohmann::json names = nlohmann::json::array();
    for (const LevelData* level : levelsData) {
        names.push_back(level != nullptr ? level->name : std::string());
    }
    return {{"name", name}, {"levelsData", std::move(names)}};
}

}  // namespace Brimvale::Data
