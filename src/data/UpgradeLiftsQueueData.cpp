/*
 * Prices the steps of the lifts' queue from a plain list, whose length is also the maximum level:
 * the ten default prices give a maximum of 10.
 */
#include "data/UpgradeLiftsQueueData.h"

#include <nlohmann/json.hpp>

#include "data/PriceList.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

int UpgradeLiftsQueueData::MaxLevel() const {
    return static_cast<int>(upgradeCost.size());
}

double UpgradeLiftsQueueData::GetUpgradeCost(int level) const {
    return PriceAtLevel(upgradeCost, level);
}

void UpgradeLiftsQueueData::Read(RecordReader& fields) {
    fields.Field("upgradeCost", upgradeCost);
    fields.EachNotNegative("upgradeCost", upgradeCost);
}

nlohmann::json UpgradeLiftsQueueData::ToJson() const {
    // CreateUpgradeData picks the class by this kind.
    return {{"kind", kKind}, {"upgradeCost", upgradeCost}};
}

}  // namespace Brimvale::Data
