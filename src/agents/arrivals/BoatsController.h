#pragma once
// Launches boats: each takes one client from the clients' pool (two when the double-customers
// epic upgrade's chance hits), seats them and sails the shortest waypoint route from the spawn
// point to the destroy point. Boats are pooled; one released at the end of its route releases
// the clients still aboard.
//
// Content ("BoatsController"): "spawnPoint", "tutorialSpawnPoint", "destroyPoint" (ids of
// objects with a PathWaypoint; the tutorial's boat starts at its own point when one is given).
// Boat templates and speed come from the demon spawner's DemonsSpawnerData ("boatTemplates",
// "boatsSpeed").

#include <memory>
#include <vector>

#include "core/ServiceSingleton.h"
#include "platform/pool/ObjectPool.h"

class BoatAgent;
class ClientAgent;
class PathWaypoint;

namespace Brimvale {
template <class T>
class SceneObjectPool;
}

namespace Brimvale::Data {
class DemonsSpawnerData;
}

namespace Brimvale::Controllers::Gameplay {

class BoatsController : public ServiceSingleton<BoatsController> {
public:
    BoatsController();
    ~BoatsController() override;

    void Configure(platform::FieldReader& fields) override;

    // Launches a boat with its clients and returns it; none, logged, without a boat template.
    BoatAgent* SpawnBoatWithClient(bool isTutorial);
    // The waypoints from `from` to `to` inclusive along the shortest route; false without one.
    bool TryGetConnection(const PathWaypoint* from, const PathWaypoint* to,
                          std::vector<PathWaypoint*>& path) const;
    // True with the probability of the DoubleCustomers epic upgrade's current bonus.
    bool GetRandomChanceToMultipleCustomer() const;
    static float GetBoatSpawnTime(float boatsPerMinute) { return 60.0f / boatsPerMinute; }
    // Back to the pool, with the clients still aboard.
    void DestroyBoat(BoatAgent& boat);

    platform::ObjectPool<BoatAgent>& BoatPool();
    PathWaypoint* SpawnPoint() const { return spawnPoint_; }
    PathWaypoint* TutorialSpawnPoint() const { return tutorialSpawnPoint_; }
    PathWaypoint* DestroyPoint() const { return destroyPoint_; }
    void SetPoints(PathWaypoint* spawnPoint, PathWaypoint* tutorialSpawnPoint,
                   PathWaypoint* destroyPoint);

    // The spawner's record, or the data library's first one when the level has no spawner.
    static const Data::DemonsSpawnerData& SpawnerData();

private:
    SceneObjectPool<BoatAgent>& Boats();
    BoatAgent* CreateBoat();
    void OnReleaseBoat(BoatAgent* boat);
    std::vector<ClientAgent*> SeatClients(BoatAgent& boat, int count);

    PathWaypoint* spawnPoint_ = nullptr;
    PathWaypoint* tutorialSpawnPoint_ = nullptr;
    PathWaypoint* destroyPoint_ = nullptr;
    std::unique_ptr<SceneObjectPool<BoatAgent>> boatPool_;
    bool warnedNoRoute_ = false;
};

}  // namespace Brimvale::Controllers::Gameplay
