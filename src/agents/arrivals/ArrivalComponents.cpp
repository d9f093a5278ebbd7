#include "agents/arrivals/ArrivalComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterArrivalComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Brimvale
