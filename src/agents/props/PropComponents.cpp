#include "agents/props/PropComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterPropComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Brimvale
