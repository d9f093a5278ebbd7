/*
 * Hands a client to the spawner controller, which gives it a demon from its pool. The work is done
 * inside the routine, not in GetActionEnumerator, so client and action are held as Refs and
 * checked when it runs. Without a controller, or with either of them gone, the routine still
 * completes after its frame.
 */
#include "agents/demons/SpawnClientDemonAction.h"

#include "agents/ClientAgent.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

// The spawn happens in the first step, while the locator is known to exist.
platform::Routine Spawn(platform::Ref<ClientAgent> client, platform::Ref<BehaviourAction> action,
                        platform::Transform* locator) {
    auto* controller = Brimvale::Controllers::Gameplay::DemonsSpawnerController::Instance();
    if (controller == nullptr) {
        platform::log::Error("Client '{}' gets no demon: there is no demon spawner controller",
                             client ? client->gameObject().name() : std::string("?"));
    } else if (client && action) {
        // The action's own transform is the fallback for a missing locator, so the action must
        // still exist here too.
        controller->SpawnDemon(*client, locator != nullptr ? *locator : action->transform());
    }
    co_await platform::NextFrame();
}

}  // namespace

void SpawnClientDemonAction::Configure(platform::FieldReader& fields) {
    fields.Reference("spawnLocator", spawnLocator_);
}

platform::Routine SpawnClientDemonAction::GetActionEnumerator(ClientAgent& agent) {
    return Spawn(platform::Ref<ClientAgent>(&agent), platform::Ref<BehaviourAction>(this),
                 spawnLocator_);
}

}  // namespace Modules::Tessel::Actions
