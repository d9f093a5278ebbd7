/*
 * Builds the waypoint graph that boat routes are searched in and decides when the next boat
 * leaves. Start builds the graph, and Update then counts game time and calls BoatsController,
 * which reads the graph back through Graph() to find the route. The initialized flag gates the
 * timed launches, so the graph has to exist before the first of them.
 */
#include "agents/arrivals/VehicleSpawnController.h"

#include "agents/TutorialQueries.h"
#include "agents/arrivals/BoatsController.h"
#include "agents/arrivals/PathWaypoint.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace Brimvale::Controllers::Gameplay {

void VehicleSpawnController::Start() {
    UpdateGraph();
}

void VehicleSpawnController::OnDisable() {
    isGraphInitialized_ = false;
}

// Rebuilds from scratch in two passes: all nodes get their keys first, because an edge may lead to
// a waypoint that comes later in the list.
void VehicleSpawnController::UpdateGraph() {
    const std::vector<PathWaypoint*> waypoints = engine().FindObjectsByType<PathWaypoint>();
    graph_ = RouteGraph();
    for (PathWaypoint* waypoint : waypoints) {
        waypoint->SetNodeId(graph_.AddNode(waypoint));
    }
    for (PathWaypoint* waypoint : waypoints) {
        for (PathWaypoint* next : waypoint->NextWaypoints()) {
            if (next == nullptr) {
                continue;
            }
            // A waypoint left out of this build may hold no key, or an old one that now names a
            // different node; comparing the item catches both.
            if (graph_.GetItem(next->NodeId()) != next) {
                // An inactive waypoint is no part of the graph.
                platform::log::Warning(
                    "Waypoint '{}' leads to '{}', which is not in the route graph",
                    waypoint->gameObject().name(), next->gameObject().name());
                continue;
            }
            graph_.Connect(waypoint->NodeId(), next->NodeId(), 1, "default");
        }
    }
    isGraphInitialized_ = true;
}

// Bypasses the timer and the tutorial check and leaves the launch countdown unchanged. Returns
// null without a boats controller or when no boat can be made.
BoatAgent* VehicleSpawnController::ForceTutorialSpawnBoat() {
    BoatsController* boats = BoatsController::Instance();
    return boats != nullptr ? boats->SpawnBoatWithClient(true) : nullptr;
}

void VehicleSpawnController::Update() {
    if (!isGraphInitialized_ ||
        !TutorialQueries::IsStepCompleted(TutorialStepType::ParkEntranceUpgrade)) {
        return;
    }
    // Time counts only once the checks above pass, but it goes on counting while the spawner or
    // the boats controller is absent, so a launch may be due as soon as both exist.
    spawnTimeProcess_ += engine().time().deltaTime;
    const DemonsSpawnerController* spawner = DemonsSpawnerController::Instance();
    BoatsController* boats = BoatsController::Instance();
    if (spawner == nullptr || boats == nullptr) {
        return;
    }
    // A rate of 0 gives an infinite interval: no boats.
    if (spawnTimeProcess_ >
        BoatsController::GetBoatSpawnTime(spawner->GetSinnersEntryPerMinute())) {
        boats->SpawnBoatWithClient(false);
        // Reset to 0 rather than reduced by the interval, so a long frame launches one boat and
        // not a burst. The reset also follows a failed launch, which is retried only after a full
        // interval.
        spawnTimeProcess_ = 0.0f;
    }
}

}  // namespace Brimvale::Controllers::Gameplay
