/*
 * Reads and writes one resort's record and asks the RemoteConfigController for the profit bonus in
 * force.
 */
#include "data/LevelData.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"
#include "data/RemoteConfigController.h"
#include "platform/log/Log.h"

namespace Brimvale::Data {

// The record's own profitBonusMultiplier is not returned here; the controller receives the whole
// record and answers for it. Without a controller the error is logged and 1 leaves a multiplied
// profit unchanged.
double LevelData::GetRemoteProfitBonusMultiplier() const {
    auto* remoteConfig = Controllers::RemoteConfigController::Instance();
    if (remoteConfig == nullptr) {
        platform::log::Error("No RemoteConfigController for the profit bonus of '{}'", name);
        return 1;
    }
    return remoteConfig->GetLevelProfitBonusMultiplier(*this);
}

void LevelData::Read(RecordReader& fields) {
    fields.Field("levelName", levelName);
    fields.Field("levelDescription", levelDescription);
    fields.Field("profitBonusMultiplier", profitBonusMultiplier);
    fields.Field("upgradePrice", upgradePrice);
    fields.Field("imageSprite", imageSprite);
    // The default of 0 fails this check, so a resort has to author its multiplier, while an
    // upgradePrice of 0 is accepted.
    fields.Positive("profitBonusMultiplier", profitBonusMultiplier);
    fields.NotNegative("upgradePrice", upgradePrice);
}

nlohmann::json LevelData::ToJson() const {
    return {{"name", name},
            {"Guid", Guid},
            {"levelName", levelName},
            {"levelDescription", levelDescription},
            {"profitBonusMultiplier", profitBonusMultiplier},
            {"upgradePrice", upgradePrice},
            {"imageSprite", imageSprite}};
}

}  // namespace Brimvale::Data
