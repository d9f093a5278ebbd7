#pragma once
// One permanent upgrade bought with diamonds; its Guid keys the saved level.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/EpicUpgradeType.h"
#include "data/GuidRecord.h"

namespace Brimvale::Data {

class BonusFloatVariableData;
class RecordReader;

// The manager and ad variants derive from it and share its store: lookups by name or Guid and
// the collection's list find all three kinds.
class EpicUpgradeData : public GuidRecord {
public:
    static constexpr std::string_view kKind = "EpicUpgradeData";

    EpicUpgradeData() = default;
    virtual ~EpicUpgradeData() = default;
    EpicUpgradeData(const EpicUpgradeData&) = delete;
    EpicUpgradeData& operator=(const EpicUpgradeData&) = delete;

    std::string title;        // term key
    std::string description;  // term key; "{0}" stands for the bonus per level
    EpicUpgradeType epicUpgradeType = EpicUpgradeType::None;
    std::string icon;
    EpicUpgradeGroupType epicUpgradeGroupType = EpicUpgradeGroupType::Default;
    int32_t basePrice = 0;                               // diamonds
    int32_t upgradePrice = 0;                            // diamonds added per level owned
    int32_t maxLevel = 0;                                // -1: no limit
    const BonusFloatVariableData* bonusValue = nullptr;  // per level; none for no bonus
    bool hasProgressBar = true;
    bool isGrantOnly = false;
    bool isVisibleInEpicUpgradeView = true;
    std::vector<int32_t> upgradePricesPredefined;  // when not empty, the price of each level

    // The record kind the record was authored as.
    virtual std::string_view Kind() const { return kKind; }

    virtual void Read(RecordReader& fields);
    // Carries a "kind" member so that a mixed list of upgrades tells the variants apart.
    virtual nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
