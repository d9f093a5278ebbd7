/*
 * Registers the three guard component classes under the names content uses for them, so a string
 * changed here has to be changed in the content too.
 */
#include "agents/guards/GuardComponents.h"

#include "agents/guards/GuardAgent.h"
#include "agents/guards/GuardBuilding.h"
#include "agents/guards/GuardController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterGuardComponents(platform::ComponentRegistry& registry) {
    registry.Register<Controllers::Gameplay::GuardController>("GuardController");
    registry.Register<GuardBuilding>("GuardBuilding");
    registry.Register<GuardAgent>("GuardAgent");
}

}  // namespace Brimvale
