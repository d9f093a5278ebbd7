#include "data/LevelDataCollection.h"

#include <nlohmann/json.hpp>

#include "data/LevelData.h"
#include "data/RecordNames.h"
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
    fields.DistinctNames("levelsData");
    fields.References("levelsData", levelsData);
    fields.HoldsAnEntry("levelsData", levelsData.size());
}

nlohmann::json LevelDataCollection::ToJson() const {
    return {{"name", name}, {"levelsData", RecordNames(levelsData)}};
}

}  // namespace Brimvale::Data
