#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/BaseUpgradeData.h"

namespace Brimvale::Data {

// Number of stands; the price of going from n to n + 1 stands is standsPrices[n - 1].
class UpgradeStandsData : public BaseUpgradeData {
public:
    static constexpr std::string_view kKind = "UpgradeStandsData";

    int32_t maxStands = 5;
    std::vector<double> standsPrices{100, 200, 300, 400};

    int MaxLevel() const override;
    // Beyond the list the last price; 0 when the list is empty.
    double GetUpgradeCost(int level) const override;

    std::string_view Kind() const override { return kKind; }
    void Read(RecordReader& fields) override;
    nlohmann::json ToJson() const override;
};

}  // namespace Brimvale::Data
