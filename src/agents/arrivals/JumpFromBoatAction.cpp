/*
 * Runs the client's move from boat to shore as one coroutine: leave the boat's list, turn, detach,
 * hop, then switch navigation on and wait for the mesh. The client may be destroyed during a wait,
 * so the routine holds a Ref and fetches the agent again after each one before touching it.
 */
#include "agents/arrivals/JumpFromBoatAction.h"

#include "agents/ClientAgent.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"

using Brimvale::Controllers::Gameplay::DemonsSpawnerController;

namespace Modules::Tessel::Actions {

namespace {

// Picks the landing point, falling back to the client's current position when there is no spawner.
glm::vec3 JumpPoint(const ClientAgent& client) {
    if (const DemonsSpawnerController* spawner = DemonsSpawnerController::Instance()) {
        return spawner->GetRandomLineLocatorPoint();
    }
    platform::log::Warning("JumpFromBoatAction: no demon spawner; client '{}' lands where it is",
                           client.gameObject().name());
    return client.transform().position();
}

platform::Routine JumpAshore(platform::Ref<ClientAgent> client) {
    ClientAgent* agent = client.Get();
    if (agent == nullptr) {
        co_return;
    }
    // Done before the first wait: a boat that ends its route during the turn no longer has this
    // client on its list and so doesn't return it to the pool.
    if (BoatAgent* boat = agent->ClientBoatAgent()) {
        boat->RemoveClientAgent(*agent);
    }
    // Drawn once, so the turn and the hop share the same random point.
    const glm::vec3 point = JumpPoint(*agent);
    platform::TweenSystem& tweens = agent->engine().Facility<platform::TweenSystem>();

    const platform::Tween turn =
        tweens.LookAt(agent->transform(), point, JumpFromBoatAction::turnDuration);
    co_await turn;
    if ((agent = client.Get()) == nullptr) {
        co_return;
    }
    // Until here the client is still a child of the boat and moves with it. Detaching with the
    // world pose kept stops the boat's motion from affecting the hop.
    agent->transform().SetParent(nullptr, true);
    const platform::Tween jump =
        tweens.Jump(agent->transform(), point, JumpFromBoatAction::jumpPower,
                    JumpFromBoatAction::jumpsCount, JumpFromBoatAction::jumpDuration);
    co_await jump;
    if ((agent = client.Get()) == nullptr) {
        co_return;
    }
    if (platform::NavMeshAgent* navigation = agent->NavigationAgent()) {
        navigation->SetEnabled(true);
        // The wait also ends when the client or its navigation agent is gone, as neither could
        // ever reach the mesh. The Ref is captured by value, so the check stays valid across
        // frames.
        platform::WaitUntil landed([client] {
            const ClientAgent* walker = client.Get();
            return walker == nullptr || walker->NavigationAgent() == nullptr ||
                   walker->NavigationAgent()->isOnNavMesh();
        });
        co_await landed;
    }
    if ((agent = client.Get()) != nullptr) {
        agent->Set(false);
    }
}

}  // namespace

platform::Routine JumpFromBoatAction::GetActionEnumerator(ClientAgent& agent) {
    return JumpAshore(platform::Ref<ClientAgent>(&agent));
}

}  // namespace Modules::Tessel::Actions
