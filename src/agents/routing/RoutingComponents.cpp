#include "agents/routing/RoutingComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterRoutingComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Brimvale
