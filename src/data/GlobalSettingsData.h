/*
 * Holds the settings as plain members whose initialisers double as the fallback:
 * GlobalSettingsController::Settings hands out a default-constructed record while no controller
 * holds one. Changing an initialiser therefore changes both that fallback and each record that
 * leaves the field out.
 */
#pragma once
// Settings shared by the whole game, reached through the GlobalSettingsController.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

#include "data/DataRecord.h"

namespace Brimvale::Data {

class RecordReader;

class GlobalSettingsData : public DataRecord {
public:
    static constexpr std::string_view kKind = "GlobalSettingsData";

    float animatorCrossFadeDuration = 0.2f;  // seconds
    double guardianOfHellBonusMultiplier = 2;
    float offlineViewMinimumTime = 60;  // seconds
    float offlineAdBonusMultiplier = 2;
    float offlineBonusMultiplier = 1;
    float offlineDiamondsBonusMultiplier = 3;
    // A whole number, like the two diamond rewards below.
    int32_t offlineDiamondsCost = 20;
    float mysticLightDurabilityTime = 180;  // seconds
    double mysticLightSecondsReward = 30;
    int32_t adCampaignDiamondsReward = 35;
    int32_t rateGameDiamondsReward = 30;
    float rateGameButtonShowTime = 150;  // seconds
    double earningsPerSecondMultiplier = 0.25;
    float tutorialTimeScaleSpeedUp = 4;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
