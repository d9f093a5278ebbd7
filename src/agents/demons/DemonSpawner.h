#pragma once
// The cave the demons come out of, with its two upgrade tracks: the demon level (six demons per
// level, which caps how many ordinary clients the park takes at once) and the sinners level (how
// many sinners arrive per minute). The controller owns the demons; this holds the levels and
// the configuration, and keeps the free-demon count for the counter above the cave.
//
// Content ("DemonSpawner"): "data" (a DemonsSpawnerData record name; the record's defaults
// without one), "initClientAction", "initMeteorClientAction" (ids of objects with a
// BehaviourAction), "lineLocator" (id of an object with a LineLocator: where arriving clients
// land).
//
// There is no world-text component yet: the counter's text is kept in CounterText(), refreshed
// every tenth frame, for the views to show.

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "sections/IClickable.h"

class LineLocator;

namespace Modules::Tessel {
class BehaviourAction;
}

namespace Brimvale::Data {
class DemonsSpawnerData;
}

namespace Brimvale::Components {

class DemonSpawner : public platform::Component, public IClickable {
public:
    static constexpr int32_t maxSinnersLevel = 100;

    void Configure(platform::FieldReader& fields) override;

    int32_t Level() const { return level_; }
    void SetLevel(int32_t level) { level_ = level; }
    int32_t SinnersLevel() const { return sinnersLevel_; }
    void SetSinnersLevel(int32_t level) { sinnersLevel_ = level; }
    // The demon level stops at the number of demon prices.
    bool HasMaxLevel() const;
    bool HasMaxSinnersLevel() const { return sinnersLevel_ >= maxSinnersLevel; }
    void UpgradeLevel();
    void UpgradeSinnersLevel();
    void ResetDemonSpawner();

    const Data::DemonsSpawnerData& Data() const;
    Modules::Tessel::BehaviourAction* InitClientAction() const { return initClientAction_; }
    Modules::Tessel::BehaviourAction* InitMeteorClientAction() const {
        return initMeteorClientAction_;
    }
    ::LineLocator* LineLocator() const { return lineLocator_; }

    // The free demons as a whole number, as the counter above the cave shows it.
    const std::string& CounterText() const { return counterText_; }
    void RefreshCounterText();

protected:
    void Update() override;

private:
    const Data::DemonsSpawnerData* data_ = nullptr;
    Modules::Tessel::BehaviourAction* initClientAction_ = nullptr;
    Modules::Tessel::BehaviourAction* initMeteorClientAction_ = nullptr;
    ::LineLocator* lineLocator_ = nullptr;
    std::string counterText_;
    int32_t level_ = 1;
    int32_t sinnersLevel_ = 1;
};

}  // namespace Brimvale::Components
