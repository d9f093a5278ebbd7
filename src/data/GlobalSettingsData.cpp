/*
 * Reads the game-wide settings from a content record, checks their ranges and writes them back as
 * JSON. Every member has a default that passes its check, so a record may author just the values
 * it changes. A new setting has to be added to Read and to ToJson under the same key, or it is
 * lost in one direction.
 */
#include "data/GlobalSettingsData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

// All values are read before the first check, because the checks are handed the members' current
// values; a check placed ahead of its Field call would test the default instead of the authored
// number.
void GlobalSettingsData::Read(RecordReader& fields) {
    fields.Field("animatorCrossFadeDuration", animatorCrossFadeDuration);
    fields.Field("guardianOfHellBonusMultiplier", guardianOfHellBonusMultiplier);
    fields.Field("offlineViewMinimumTime", offlineViewMinimumTime);
    fields.Field("offlineAdBonusMultiplier", offlineAdBonusMultiplier);
    fields.Field("offlineBonusMultiplier", offlineBonusMultiplier);
    fields.Field("offlineDiamondsBonusMultiplier", offlineDiamondsBonusMultiplier);
    fields.Field("offlineDiamondsCost", offlineDiamondsCost);
    fields.Field("mysticLightDurabilityTime", mysticLightDurabilityTime);
    fields.Field("mysticLightSecondsReward", mysticLightSecondsReward);
    fields.Field("adCampaignDiamondsReward", adCampaignDiamondsReward);
    fields.Field("rateGameDiamondsReward", rateGameDiamondsReward);
    fields.Field("rateGameButtonShowTime", rateGameButtonShowTime);
    fields.Field("earningsPerSecondMultiplier", earningsPerSecondMultiplier);
    fields.Field("tutorialTimeScaleSpeedUp", tutorialTimeScaleSpeedUp);
    // Costs, rewards and waiting times may be 0, which makes them free, empty or immediate;
    // multipliers and the light's durability must be above 0.
    fields.NotNegative("animatorCrossFadeDuration", animatorCrossFadeDuration);
    fields.Positive("guardianOfHellBonusMultiplier", guardianOfHellBonusMultiplier);
    fields.NotNegative("offlineViewMinimumTime", offlineViewMinimumTime);
    fields.Positive("offlineAdBonusMultiplier", offlineAdBonusMultiplier);
    fields.Positive("offlineBonusMultiplier", offlineBonusMultiplier);
    fields.Positive("offlineDiamondsBonusMultiplier", offlineDiamondsBonusMultiplier);
    fields.NotNegative("offlineDiamondsCost", offlineDiamondsCost);
    fields.Positive("mysticLightDurabilityTime", mysticLightDurabilityTime);
    fields.NotNegative("mysticLightSecondsReward", mysticLightSecondsReward);
    fields.NotNegative("adCampaignDiamondsReward", adCampaignDiamondsReward);
    fields.NotNegative("rateGameDiamondsReward", rateGameDiamondsReward);
    fields.NotNegative("rateGameButtonShowTime", rateGameButtonShowTime);
    // Above 0 is the only demand, not at least 1: the default of 0.25 is a valid multiplier.
    fields.Positive("earningsPerSecondMultiplier", earningsPerSecondMultiplier);
    fields.Positive("tutorialTimeScaleSpeedUp", tutorialTimeScaleSpeedUp);
}

// The JSON library stores floating-point numbers as double, so a float such as 0.2f is written
// with its rounding error, near 0.200000003, while the int32_t members stay whole numbers.
nlohmann::json GlobalSettingsData::ToJson() const {
    return {{"name", name},
            {"animatorCrossFadeDuration", animatorCrossFadeDuration},
            {"guardianOfHellBonusMultiplier", guardianOfHellBonusMultiplier},
            {"offlineViewMinimumTime", offlineViewMinimumTime},
            {"offlineAdBonusMultiplier", offlineAdBonusMultiplier},
            {"offlineBonusMultiplier", offlineBonusMultiplier},
            {"offlineDiamondsBonusMultiplier", offlineDiamondsBonusMultiplier},
            {"offlineDiamondsCost", offlineDiamondsCost},
            {"mysticLightDurabilityTime", mysticLightDurabilityTime},
            {"mysticLightSecondsReward", mysticLightSecondsReward},
            {"adCampaignDiamondsReward", adCampaignDiamondsReward},
            {"rateGameDiamondsReward", rateGameDiamondsReward},
            {"rateGameButtonShowTime", rateGameButtonShowTime},
            {"earningsPerSecondMultiplier", earningsPerSecondMultiplier},
            {"tutorialTimeScaleSpeedUp", tutorialTimeScaleSpeedUp}};
}

}  // namespace Brimvale::Data
