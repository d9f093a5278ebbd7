#include "data/UpgradeStandsData.h"

#include <nlohmann/json.hpp>

#include "data/PriceList.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

int UpgradeStandsData::MaxLevel() const {
    return maxStands;
}

double UpgradeStandsData::GetUpgradeCost(int level) const {
    return PriceAtLevel(standsPrices, level);
}

void UpgradeStandsData::Read(RecordReader& fields) {
    fields.Field("maxStands", maxStands);
    fields.Field("standsPrices", standsPrices);
    fields.AtLeast("maxStands", maxStands, 1);
    // Beyond its last price a stand costs that price again; without any it would be free.
    fields.Require("standsPrices", maxStands <= 1 || !standsPrices.empty(),
                   "must hold at least one entry while a second stand can be bought");
    fields.EachNotNegative("standsPrices", standsPrices);
}

nlohmann::json UpgradeStandsData::ToJson() const {
    return {{"kind", kKind}, {"maxStands", maxStands}, {"standsPrices", standsPrices}};
}

}  // namespace Brimvale::Data
