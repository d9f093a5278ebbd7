#include "agents/guards/GuardComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterGuardComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Brimvale
