#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The component types of the outside facilities' controllers, by the names content files use.
void RegisterServiceComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
