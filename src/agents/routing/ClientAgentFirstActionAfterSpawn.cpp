/*
 * Places a restored client, gives it its first target and sends its demon after it. Restore
 * advances a counter held by the engine; its parity and the tutorial state choose between a random
 * spot and a start tied to the target. The demon is spawned only after that, so it appears where
 * the client has been put. The client is held by a Ref and looked up again before it is used after
 * a wait, because it may be destroyed in the meantime.
 */
#include "agents/routing/ClientAgentFirstActionAfterSpawn.h"

#include <cmath>

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/TutorialQueries.h"
#include "agents/clients/RandomClientsSpawnRanges.h"
#include "agents/demons/DemonAgent.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "agents/routing/RoutingUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/SectionsController.h"

namespace Modules::Tessel::Actions {

using Brimvale::Controllers::TutorialStepType;
using Brimvale::Controllers::Gameplay::DemonsSpawnerController;
using Brimvale::Data::SectionType;

namespace {

class SpawnCounter final : public platform::EngineFacility {
public:
    explicit SpawnCounter(platform::Engine& /*engine*/) {}
    int value = 0;
};

// After the entrance upgrade the draw leaves out the lifts and the entrance itself; before it the
// entrance is the only choice. The result can be null, and Restore goes on with the demon even
// then.
ProgressableObjective* FirstTarget(bool entranceUpgraded) {
    const auto* registry = RoutingUtil::Registry();
    if (registry == nullptr) {
        return nullptr;
    }
    return RoutingUtil::AsObjective(
        entranceUpgraded ? registry->GetRandomProgressableObjectiveExcept(
                               {SectionType::Lifts, SectionType::ParkEntrance})
                         : registry->GetProgressableObjective(SectionType::ParkEntrance, true));
}

// The before-queue action's first step may have given the walker a destination: start there.
void WarpToDestination(platform::NavMeshAgent* walker) {
    if (walker == nullptr || !(walker->hasPath() || walker->pathPending())) {
        return;
    }
    const glm::vec3 destination = walker->destination();
    // One infinite or NaN coordinate is enough to skip the warp and leave the walker where it is.
    if (std::isfinite(destination.x) && std::isfinite(destination.y) &&
        std::isfinite(destination.z)) {
        walker->Warp(destination);
    }
}

platform::Routine Restore(platform::Ref<ClientAgent> client) {
    ClientAgent* agent = client.Get();
    if (agent == nullptr) {
        co_return;
    }
    // Counted before the target is looked up, so a client that finds none still uses up its turn
    // and the next one gets the other parity.
    const int counter = ++agent->engine().Facility<SpawnCounter>().value;
    platform::NavMeshAgent* walker = agent->NavigationAgent();
    if (walker != nullptr) {
        walker->SetEnabled(true);
    }
    bool hideDemonAtSpawn = false;

    const bool entranceUpgraded =
        Brimvale::TutorialQueries::IsStepCompleted(TutorialStepType::ParkEntranceUpgrade);
    ProgressableObjective* first = FirstTarget(entranceUpgraded);
    if (first == nullptr) {
        RoutingUtil::ReportStuck(*agent, "no first target after the restore");
    }

    // With the entrance upgraded, counts 1 and 3 come here while 2 and 4 go to the branch below.
    // Before the upgrade, odd counts go below as well.
    if (entranceUpgraded && counter % 2 == 1) {
        if (auto* ranges = RandomClientsSpawnRanges::Instance()) {
            ranges->SetAgentRandomPosition(*agent);
        }
        agent->SetProgressableObjective(first, false);
    } else if (first != nullptr) {
        agent->SetProgressableObjective(first, false);
        if (first->HasActionBeforeGoToQueue()) {
            WarpToDestination(walker);
        } else if (walker != nullptr) {
            // It joins its queue in its next update; then it is put at its place in line.
            platform::WaitUntil landed([client] {
                const ClientAgent* waiting = client.Get();
                // A vanished client or walker also ends the wait, so the routine cannot hang on
                // it; the check after the wait sorts out a missing client.
                return waiting == nullptr || waiting->NavigationAgent() == nullptr ||
                       waiting->NavigationAgent()->isOnNavMesh();
            });
            co_await landed;
            agent = client.Get();
            if (agent == nullptr) {
                co_return;
            }
            agent->ForceSetQueuePosition();
        }
        hideDemonAtSpawn = true;
    }

    if (auto* spawner = DemonsSpawnerController::Instance()) {
        spawner->SpawnDemon(*agent, agent->transform());
    }
    co_await platform::WaitForSeconds(ClientAgentFirstActionAfterSpawn::demonSpawnPause);
    agent = client.Get();
    if (agent == nullptr) {
        co_return;
    }
    RoutingUtil::SendDemon(*agent, false);
    if (DemonAgent* demon = agent->ClientDemonAgent(); demon != nullptr && hideDemonAtSpawn) {
        demon->SetRenderersEnabled(false);
    }
    co_await platform::NextFrame();
}

}  // namespace

platform::Routine ClientAgentFirstActionAfterSpawn::GetActionEnumerator(ClientAgent& agent) {
    return Restore(&agent);
}

int ClientAgentFirstActionAfterSpawn::GlobalSpawnCounter(platform::Engine& engine) {
    return engine.Facility<SpawnCounter>().value;
}

}  // namespace Modules::Tessel::Actions
