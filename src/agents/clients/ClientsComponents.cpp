#include "agents/clients/ClientsComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterClientsComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Brimvale
