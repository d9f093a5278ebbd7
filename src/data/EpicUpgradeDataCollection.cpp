#include "data/EpicUpgradeDataCollection.h"

#include <nlohmann/json.hpp>

#include "data/EpicUpgradeData.h"
#include "data/RecordNames.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

void EpicUpgradeDataCollection::Read(RecordReader& fields) {
    // An upgrade listed twice would be two upgrades saved under one Guid.
    fields.DistinctNames("epicUpgradeDatas");
    fields.References("epicUpgradeDatas", epicUpgradeDatas);
}

nlohmann::json EpicUpgradeDataCollection::ToJson() const {
    return {{"name", name}, {"epicUpgradeDatas", RecordNames(epicUpgradeDatas)}};
}

}  // namespace Brimvale::Data
