#pragma once
// Every epic upgrade in the order of the controller, its save record and the list view.

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class EpicUpgradeData;
class RecordReader;

class EpicUpgradeDataCollection : public DataRecord {
public:
    static constexpr std::string_view kKind = "EpicUpgradeDataCollection";

    std::vector<const EpicUpgradeData*> epicUpgradeDatas;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
