#include "agents/demons/DemonComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterDemonComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Brimvale
