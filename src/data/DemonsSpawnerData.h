#pragma once
// The demon spawner and the supply of sinners by boat.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class RecordReader;

class DemonsSpawnerData : public DataRecord {
public:
    static constexpr std::string_view kKind = "DemonsSpawnerData";

    std::string demonAgentTemplate;
    float baseSinnersPerMinute = 8;
    float boatsSpeed = 4;
    double sinnersBaseCost = 2;
    double sinnersUpgradeCostMultiplier = 2;
    float sinnersBoatsPerMinuteAddValue = 0.8f;
    std::vector<double> demonsUpgradesPrices{50, 1000, 10000, 150000, 1000000};
    std::vector<std::string> boatTemplates;

    // Number of further demons that can be bought.
    float DemonsUpgradesCount() const;
    // Beyond the list the last price; 0 when the list is empty.
    double GetDemonsUpgradeCost(int level) const;
    double GetSinnersUpgradeCost(int level) const;
    // Arrivals per minute at `level`, summed in 32-bit floating point one level at a time.
    float GetEntrySinnersPerMinute(int level) const;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
