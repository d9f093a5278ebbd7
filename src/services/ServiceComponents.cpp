#include "services/ServiceComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AdsController.h"
#include "services/EventAnalyticsController.h"
#include "services/TypedAnalyticsController.h"

namespace Brimvale {

void RegisterServiceComponents(platform::ComponentRegistry& registry) {
    using namespace Controllers::Project;
    registry.Register<AdsController>("AdsController");
    registry.Register<TypedAnalyticsController>("TypedAnalyticsController");
    registry.Register<EventAnalyticsController>("EventAnalyticsController");
}

}  // namespace Brimvale
