#include "data/EpicUpgradeDataCollection.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "data/EpicUpgradeData.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

void EpicUpgradeDataCollection::Read(RecordReader& fields) {
    // An upgrade listed twice would be two upgrades saved under one Guid.
    if (fields.Has("epicUpgradeDatas")) {
        std::vector<std::string> names;
        fields.Field("epicUpgradeDatas", names);
        std::set<std::string> seen;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!seen.insert(names[i]).second) {
                fields.Fail("epicUpgradeDatas[" + std::to_string(i) + "]",
                            "'" + names[i] + "' is listed twice");
            }
        }
    }
    fields.References("epicUpgradeDatas", epicUpgradeDatas);
}

nlohmann::json EpicUpgradeDataCollection::ToJson() const {
    nlohmann::json names = nlohmann::json::array();
    for (const EpicUpgradeData* upgrade : epicUpgradeDatas) {
        names.push_back(upgrade != nullptr ? upgrade->name : std::string());
    }
    return {{"name", name}, {"epicUpgradeDatas", std::move(names)}};
}

}  // namespace Brimvale::Data
