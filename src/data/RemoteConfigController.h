#pragma once
// The level bonus table: one profit multiplier per resort, keyed "L{0}_ProfitBonus" with the
// 1-based resort number, filled from the configured resort list when the controller wakes.

#include <map>
#include <string>

#include "core/ServiceSingleton.h"

namespace Brimvale::Data {
class LevelData;
class LevelDataCollection;
}  // namespace Brimvale::Data

namespace Brimvale::Controllers {

class RemoteConfigController : public ServiceSingleton<RemoteConfigController> {
public:
    void Configure(platform::FieldReader& fields) override;
    // For objects built in code; takes effect when the controller wakes.
    void SetLevelDataCollection(const Data::LevelDataCollection* collection) {
        levelDataCollection_ = collection;
    }

    const std::map<std::string, double>& LevelBonusesDictionary() const {
        return levelBonusesDictionary_;
    }
    static std::string LevelBonusKey(int levelIndex);
    // The multiplier of the resort at `levelIndex` (0-based); 1, with an error logged, for a
    // resort the table does not hold.
    double GetLevelProfitBonusMultiplier(int levelIndex) const;
    // The same for a resort found by its place in the configured list.
    double GetLevelProfitBonusMultiplier(const Data::LevelData& level) const;

protected:
    void Awake() override;

private:
    const Data::LevelDataCollection* levelDataCollection_ = nullptr;
    std::map<std::string, double> levelBonusesDictionary_;
};

}  // namespace Brimvale::Controllers
