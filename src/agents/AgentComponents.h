#pragma once
// Registers the agents' components under the type names content files use.

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

void RegisterAgentComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
