/*
 * Hands eight service controllers to the component registry, each under the text name by which
 * content refers to it. No controller is created here; the function only links names to types. The
 * names are plain strings the compiler does not check against content, so a renamed class must
 * keep its old string.
 */
#include "services/ServiceComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AdsController.h"
#include "services/CloudSaveController.h"
#include "services/EventAnalyticsController.h"
#include "services/GameServicesController.h"
#include "services/NotificationsController.h"
#include "services/RateGameController.h"
#include "services/TypedAnalyticsController.h"
#include "services/VibrationsController.h"

namespace Brimvale {

void RegisterServiceComponents(platform::ComponentRegistry& registry) {
    using namespace Controllers::Project;
    registry.Register<AdsController>("AdsController");
    registry.Register<TypedAnalyticsController>("TypedAnalyticsController");
    registry.Register<EventAnalyticsController>("EventAnalyticsController");
    registry.Register<Controllers::GameServicesController>("GameServicesController");
    registry.Register<Controllers::CloudSaveController>("CloudSaveController");
    registry.Register<Controllers::NotificationsController>("NotificationsController");
    registry.Register<Controllers::RateGameController>("RateGameController");
    // Spelled out in full because the using directive above opens Brimvale's own
    // Controllers::Project, not the Sunharbor one.
    registry.Register<Sunharbor::Controllers::Project::VibrationsController>(
        "VibrationsController");
}

}  // namespace Brimvale
