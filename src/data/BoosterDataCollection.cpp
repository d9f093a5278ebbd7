#include "data/BoosterDataCollection.h"

#include <nlohmann/json.hpp>

#include "data/BoosterData.h"
#include "data/RecordNames.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

void BoosterDataCollection::Read(RecordReader& fields) {
    // A booster listed twice would be two boosters saved under one Guid.
    fields.DistinctNames("boosterDatas");
    fields.References("boosterDatas", boosterDatas);
}

nlohmann::json BoosterDataCollection::ToJson() const {
    return {{"name", name}, {"boosterDatas", RecordNames(boosterDatas)}};
}

}  // namespace Brimvale::Data
