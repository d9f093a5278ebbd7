#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The services library's component types, by the names content files use.
void RegisterServicesComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
