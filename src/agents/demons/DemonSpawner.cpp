/*
 * Holds the two upgrade levels and the spawner's configuration, and refreshes the text of the
 * free-demon counter from the controller. The controller reads and changes the levels through this
 * class.
 */
#include "agents/demons/DemonSpawner.h"

#include "agents/BehaviourAction.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "agents/props/LineLocator.h"
#include "data/DataLibrary.h"
#include "data/DemonsSpawnerData.h"
#include "platform/scene/FieldReader.h"
#include "platform/time/Engine.h"

namespace Brimvale::Components {

void DemonSpawner::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "data", data_);
    fields.Reference("initClientAction", initClientAction_);
    fields.Reference("initMeteorClientAction", initMeteorClientAction_);
    fields.Reference("lineLocator", lineLocator_);
}

const Data::DemonsSpawnerData& DemonSpawner::Data() const {
    // One shared record, made on first use, so the returned reference stays valid and callers need
    // no null check.
    static const Data::DemonsSpawnerData defaults;
    return data_ != nullptr ? *data_ : defaults;
}

bool DemonSpawner::HasMaxLevel() const {
    // Compared as the record counts its prices, in floating point.
    return static_cast<float>(level_) >= Data().DemonsUpgradesCount();
}

void DemonSpawner::UpgradeLevel() {
    // With five prices, level 4 rises to 5 and level 5 stays.
    if (!HasMaxLevel()) {
        ++level_;
    }
}

void DemonSpawner::UpgradeSinnersLevel() {
    if (!HasMaxSinnersLevel()) {
        ++sinnersLevel_;
    }
}

void DemonSpawner::ResetDemonSpawner() {
    level_ = 1;
    sinnersLevel_ = 1;
}

void DemonSpawner::Update() {
    if (engine().time().frameCount % 10 == 0) {
        RefreshCounterText();
    }
}

void DemonSpawner::RefreshCounterText() {
    const auto* controller = Controllers::Gameplay::DemonsSpawnerController::Instance();
    // Before a controller exists, or after it has gone, the counter shows 0.
    counterText_ = std::to_string(controller != nullptr ? controller->GetFreeDemonsCount() : 0);
}

}  // namespace Brimvale::Components
