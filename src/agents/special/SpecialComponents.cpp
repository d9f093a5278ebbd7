/*
 * Ties the special bonus components to the string names that content uses for them.
 */
#include "agents/special/SpecialComponents.h"

#include "agents/special/DragonPath.h"
#include "agents/special/MeteorController.h"
#include "agents/special/StartMeteorCustomerBehaviourAction.h"
#include "agents/special/VipController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterSpecialComponents(platform::ComponentRegistry& registry) {
    // The string is the content key: renaming the class leaves content working, while changing the
    // string breaks files that use it.
    registry.Register<MeteorController>("MeteorController");
    registry.Register<Modules::Tessel::Actions::StartMeteorCustomerBehaviourAction>(
        "StartMeteorCustomerBehaviourAction");
    registry.Register<VipController>("VipController");
    registry.Register<Dragon>("Dragon");
    registry.Register<DragonPath>("DragonPath");
}

}  // namespace Brimvale
