/*
 * Keeps one profit multiplier per resort and answers lookups by index or by level. Configure
 * stores the resort list and Awake copies its multipliers into the table, so a lookup made before
 * Awake falls back to 1.
 */
#include "data/RemoteConfigController.h"

#include <fmt/format.h>

#include "data/DataLibrary.h"
#include "data/LevelData.h"
#include "data/LevelDataCollection.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"

namespace Brimvale::Controllers {

void RemoteConfigController::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "levelDataCollection", levelDataCollection_);
}

// Widened before adding 1 so that the largest int does not overflow; index 0 gives
// "L1_ProfitBonus".
std::string RemoteConfigController::LevelBonusKey(int levelIndex) {
    return fmt::format("L{}_ProfitBonus", static_cast<long long>(levelIndex) + 1);
}

void RemoteConfigController::Awake() {
    // Cleared before the list is checked, so waking without one leaves an empty table, not old
    // entries.
    levelBonusesDictionary_.clear();
    if (levelDataCollection_ == nullptr) {
        platform::log::Error("RemoteConfigController has no levelDataCollection");
        return;
    }
    const auto& levels = levelDataCollection_->levelsData;
    for (size_t i = 0; i < levels.size(); ++i) {
        levelBonusesDictionary_[LevelBonusKey(static_cast<int>(i))] =
            levels[i]->profitBonusMultiplier;
    }
}

double RemoteConfigController::GetLevelProfitBonusMultiplier(int levelIndex) const {
    const std::string key = LevelBonusKey(levelIndex);
    if (auto found = levelBonusesDictionary_.find(key); found != levelBonusesDictionary_.end()) {
        return found->second;
    }
    // A missing resort must not zero or poison every profit: count it as no bonus.
    platform::log::Error("Level bonus '{}' not found", key);
    return 1;
}

double RemoteConfigController::GetLevelProfitBonusMultiplier(const Data::LevelData& level) const {
    // Having no list gives -1 and so shares the path of a level that is not listed.
    const int index = levelDataCollection_ != nullptr ? levelDataCollection_->IndexOf(level) : -1;
    if (index < 0) {
        platform::log::Error("Level '{}' is not in the resort list of the level bonus table",
                             level.name);
        return 1;
    }
    return GetLevelProfitBonusMultiplier(index);
}

}  // namespace Brimvale::Controllers
