#pragma once

#include <string_view>
#include <vector>

#include "data/BaseUpgradeData.h"

namespace Brimvale::Data {

// The lifts' queue capacity: one price per step, as many steps as prices.
class UpgradeLiftsQueueData : public BaseUpgradeData {
public:
    static constexpr std::string_view kKind = "UpgradeLiftsQueueData";

    std::vector<double> upgradeCost{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

    int MaxLevel() const override;
    // Beyond the list the last price; 0 when the list is empty.
    double GetUpgradeCost(int level) const override;

    std::string_view Kind() const override { return kKind; }
    void Read(RecordReader& fields) override;
    nlohmann::json ToJson() const override;
};

}  // namespace Brimvale::Data
