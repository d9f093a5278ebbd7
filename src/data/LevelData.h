#pragma once
// One resort of the chain.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "data/GuidRecord.h"

namespace Brimvale::Data {

class RecordReader;

class LevelData : public GuidRecord {
public:
    static constexpr std::string_view kKind = "LevelData";

    std::string levelName;         // term key
    std::string levelDescription;  // term key
    double profitBonusMultiplier = 0;
    double upgradePrice = 0;  // money the player must hold to move to this resort
    std::string imageSprite;  // icon name of the preview

    // This resort's entry in the level bonus table of the RemoteConfigController.
    double GetRemoteProfitBonusMultiplier() const;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
