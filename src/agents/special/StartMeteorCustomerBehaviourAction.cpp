/*
 * Starts the spawner's meteor action on a client, then finishes one frame later. A spawner named
 * in content wins over the level's own; with neither, the client gets no follow-up action.
 */
#include "agents/special/StartMeteorCustomerBehaviourAction.h"

#include "agents/ClientAgent.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

void StartMeteorCustomerBehaviourAction::Configure(platform::FieldReader& fields) {
    fields.Reference("demonSpawner", demonSpawner_);
}

platform::Routine StartMeteorCustomerBehaviourAction::GetActionEnumerator(ClientAgent& agent) {
    Brimvale::Components::DemonSpawner* spawner = demonSpawner_;
    if (spawner == nullptr) {
        // Without one named, the level's own spawner.
        const auto* demons = Brimvale::Controllers::Gameplay::DemonsSpawnerController::Instance();
        spawner = demons != nullptr ? demons->Spawner() : nullptr;
    }
    if (spawner != nullptr) {
        BehaviourAction::StartAction(agent, spawner->InitMeteorClientAction());
    }
    // This wait also makes the function a coroutine, which lets it return a Routine without a
    // return statement.
    co_await platform::NextFrame();
}

}  // namespace Modules::Tessel::Actions
