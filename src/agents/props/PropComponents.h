#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// Registers every component of this folder under its own name.
void RegisterPropComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
