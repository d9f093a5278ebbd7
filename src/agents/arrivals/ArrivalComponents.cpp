/*
 * Ties each arrival component class to the name under which the registry knows it, for vehicles,
 * their waypoints and the jump off the boat. The strings are keys in their own right: renaming a
 * class leaves them valid, while changing a string breaks whatever looks the component up by the
 * old one.
 */
#include "agents/arrivals/ArrivalComponents.h"

#include "agents/arrivals/BoatAgent.h"
#include "agents/arrivals/BoatsController.h"
#include "agents/arrivals/BusAgent.h"
#include "agents/arrivals/BusStationWaypoint.h"
#include "agents/arrivals/JumpFromBoatAction.h"
#include "agents/arrivals/PathWaypoint.h"
#include "agents/arrivals/VehicleSpawnController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterArrivalComponents(platform::ComponentRegistry& registry) {
    using namespace Controllers::Gameplay;
    registry.Register<PathWaypoint>("PathWaypoint");
    registry.Register<VehicleSpawnController>("VehicleSpawnController");
    registry.Register<BoatsController>("BoatsController");
    registry.Register<BoatAgent>("BoatAgent");
    registry.Register<BusAgent>("BusAgent");
    registry.Register<BusStationWaypoint>("BusStationWaypoint");
    registry.Register<Modules::Tessel::Actions::JumpFromBoatAction>("JumpFromBoatAction");
}

}  // namespace Brimvale
