#pragma once
// One upgrade track of a section. Sections list their tracks in order; each kind answers its
// highest level and the price of each step.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Brimvale::Data {

class RecordReader;

class BaseUpgradeData {
public:
    BaseUpgradeData() = default;
    virtual ~BaseUpgradeData() = default;
    BaseUpgradeData(const BaseUpgradeData&) = delete;
    BaseUpgradeData& operator=(const BaseUpgradeData&) = delete;

    virtual int MaxLevel() const { return maxLevel; }
    // Price of raising the track from `level` to `level + 1`.
    virtual double GetUpgradeCost(int level) const = 0;

    // The record kind written as "kind" in the data files.
    virtual std::string_view Kind() const = 0;
    virtual void Read(RecordReader& fields) = 0;
    // The fields with a "kind" member naming the record kind.
    virtual nlohmann::json ToJson() const = 0;

protected:
    int maxLevel = 0;
};

}  // namespace Brimvale::Data
