#pragma once
// Holds the boats' route graph and launches boats at the demon spawner's sinner supply: one
// every 60 / (sinners per minute) seconds of game time, the first at once, from the moment the
// tutorial's park-entrance upgrade step is completed. Launches are not capped by the park's
// capacity; that is checked at the shore.
//
// The graph is built from every PathWaypoint of the loaded scenes when the controller starts
// (each edge cost 1, label "default"); once the controller is deactivated it launches no more.
//
// Content ("VehicleSpawnController"): no fields.

#include <cstdint>

#include "core/ServiceSingleton.h"
#include "platform/graph/RouteGraph.h"

class BoatAgent;
class PathWaypoint;

namespace Brimvale::Controllers::Gameplay {

class VehicleSpawnController : public ServiceSingleton<VehicleSpawnController> {
public:
    static constexpr float initialSpawnTimeProcess = 9999.0f;

    using RouteGraph = platform::RouteGraph<PathWaypoint*>;

    void UpdateGraph();
    // The tutorial's boat, launched at once from the tutorial spawn point.
    BoatAgent* ForceTutorialSpawnBoat();

    const RouteGraph& Graph() const { return graph_; }
    bool IsGraphInitialized() const { return isGraphInitialized_; }
    float SpawnTimeProcess() const { return spawnTimeProcess_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    RouteGraph graph_;
    bool isGraphInitialized_ = false;
    float spawnTimeProcess_ = initialSpawnTimeProcess;
};

}  // namespace Brimvale::Controllers::Gameplay
