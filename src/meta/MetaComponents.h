#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The component types of the meta controllers, by the names content files use.
void RegisterMetaComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
