/*
 * Turns the authored numbers of the demon spawner into prices and arrival rates per level, and
 * reads and writes those numbers as JSON. Read fills the members first and checks them afterwards;
 * the level lookups then only compute from the members and keep no level of their own.
 */
#include "data/DemonsSpawnerData.h"

#include <nlohmann/json.hpp>

#include "data/PriceList.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {

float DemonsSpawnerData::DemonsUpgradesCount() const {
    return static_cast<float>(demonsUpgradesPrices.size());
}

// With the default prices level 1 costs 50, level 3 costs 10000 and level 9 still costs 1000000.
double DemonsSpawnerData::GetDemonsUpgradeCost(int level) const {
    return PriceAtLevel(demonsUpgradesPrices, level);
}

// The defaults 2 and 2 give 2 at level 1 and 2 * 2 * 2 * 2 = 16 at level 4; below level 1 the base
// cost applies.
double DemonsSpawnerData::GetSinnersUpgradeCost(int level) const {
    return GeometricPriceAtLevel(sinnersBaseCost, sinnersUpgradeCostMultiplier, level);
}

float DemonsSpawnerData::GetEntrySinnersPerMinute(int level) const {
    float perMinute = baseSinnersPerMinute;
    // Counting starts at 1 because level 1 has the base rate alone: with the defaults 8 at level 1
    // and about 9.6 at level 3. Repeated float addition can round differently from one
    // multiplication.
    for (int i = 1; i < level; ++i) {
        perMinute += sinnersBoatsPerMinuteAddValue;
    }
    return perMinute;
}

void DemonsSpawnerData::Read(RecordReader& fields) {
    fields.Field("demonAgentTemplate", demonAgentTemplate);
    fields.Field("baseSinnersPerMinute", baseSinnersPerMinute);
    fields.Field("boatsSpeed", boatsSpeed);
    fields.Field("sinnersBaseCost", sinnersBaseCost);
    fields.Field("sinnersUpgradeCostMultiplier", sinnersUpgradeCostMultiplier);
    fields.Field("sinnersBoatsPerMinuteAddValue", sinnersBoatsPerMinuteAddValue);
    fields.Field("demonsUpgradesPrices", demonsUpgradesPrices);
    fields.Field("boatTemplates", boatTemplates);
    // The default is empty, so a record that leaves the field out breaks this rule.
    fields.Require("demonAgentTemplate", !demonAgentTemplate.empty(), "must name a template");
    fields.Positive("baseSinnersPerMinute", baseSinnersPerMinute);
    fields.Positive("boatsSpeed", boatsSpeed);
    fields.NotNegative("sinnersBaseCost", sinnersBaseCost);
    fields.Positive("sinnersUpgradeCostMultiplier", sinnersUpgradeCostMultiplier);
    // An arrivals upgrade that adds nobody would be paid for nothing.
    fields.Positive("sinnersBoatsPerMinuteAddValue", sinnersBoatsPerMinuteAddValue);
    // The demon level's maximum is the number of prices, and levels start at 1.
    fields.HoldsAnEntry("demonsUpgradesPrices", demonsUpgradesPrices.size());
    fields.EachNotNegative("demonsUpgradesPrices", demonsUpgradesPrices);
    fields.HoldsAnEntry("boatTemplates", boatTemplates.size());
}

nlohmann::json DemonsSpawnerData::ToJson() const {
    return {{"name", name},
            {"demonAgentTemplate", demonAgentTemplate},
            {"baseSinnersPerMinute", baseSinnersPerMinute},
            {"boatsSpeed", boatsSpeed},
            {"sinnersBaseCost", sinnersBaseCost},
            {"sinnersUpgradeCostMultiplier", sinnersUpgradeCostMultiplier},
            {"sinnersBoatsPerMinuteAddValue", sinnersBoatsPerMinuteAddValue},
            {"demonsUpgradesPrices", demonsUpgradesPrices},
            {"boatTemplates", boatTemplates}};
}

}  // namespace Brimvale::Data
