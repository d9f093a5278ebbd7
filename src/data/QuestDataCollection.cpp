#include "data/QuestDataCollection.h"

#include <nlohmann/json.hpp>

#include "data/QuestData.h"
#include "data/RecordNames.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

void QuestDataCollection::Read(RecordReader& fields) {
    // A quest listed twice would be two quests saved under one Guid.
    fields.DistinctNames("questsDataList");
    fields.References("questsDataList", questsDataList);
}

nlohmann::json QuestDataCollection::ToJson() const {
    return {{"name", name}, {"questsDataList", RecordNames(questsDataList)}};
}

}  // namespace Brimvale::Data
