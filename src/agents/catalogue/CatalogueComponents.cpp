#include "agents/catalogue/CatalogueComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterCatalogueComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace Brimvale
