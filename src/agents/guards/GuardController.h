#pragma once
// The guard of hell: its house and its patrol. When the level is loaded with the GuardianOfHell
// epic upgrade owned, the house is shown open and the guard patrols at once; when the upgrade is
// completed during play, the house plays its opening first. The patrol visits every child of
// the points container once per round, in random order.
//
// Content ("GuardController"): "guardAgent" (id of an object with a GuardAgent),
// "guardBuilding" (id of an object with a GuardBuilding), "pointsContainer" (id of the object
// whose children are the patrol waypoints).

#include <vector>

#include "core/ServiceSingleton.h"

class GuardAgent;
class GuardBuilding;

namespace platform {
class Transform;
}

namespace Brimvale::Controllers::Gameplay {

class GuardController : public ServiceSingleton<GuardController> {
public:
    void Configure(platform::FieldReader& fields) override;

    // A waypoint not yet visited in this round (a new round starts when all were); none
    // without waypoints.
    platform::Transform* GetRandomWaypoint();
    void StartGuardAgentBehaviour();

    GuardAgent* Guard() const { return guardAgent_; }
    GuardBuilding* Building() const { return guardBuilding_; }
    platform::Transform* PointsContainer() const { return pointsContainer_; }
    const std::vector<platform::Transform*>& WaypointList() const { return waypointList_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsGuardBought();
    void OnPostEverythingLoaded();
    void OnEpicUpgradeUpgraded();

    GuardAgent* guardAgent_ = nullptr;
    GuardBuilding* guardBuilding_ = nullptr;
    platform::Transform* pointsContainer_ = nullptr;
    std::vector<platform::Transform*> waypointList_;
    bool guardStarted_ = false;
};

}  // namespace Brimvale::Controllers::Gameplay
