/*
 * Registers four of the service controllers, linking each type to its content name in the registry
 * it is given. The same four names and types also appear in RegisterServiceComponents, so a change
 * to one of them belongs in both lists.
 */
#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/GameServicesController.h"
#include "services/NotificationsController.h"
#include "services/RateGameController.h"
#include "services/VibrationsController.h"

namespace Brimvale {

void RegisterServicesComponents(platform::ComponentRegistry& registry) {
    registry.Register<Controllers::GameServicesController>("GameServicesController");
    registry.Register<Controllers::NotificationsController>("NotificationsController");
    registry.Register<Controllers::RateGameController>("RateGameController");
    registry.Register<Sunharbor::Controllers::Project::VibrationsController>(
        "VibrationsController");
}

}  // namespace Brimvale
