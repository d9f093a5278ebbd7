#pragma once

namespace platform {

class ComponentRegistry;

// Registers the components the engine itself provides for content files.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace platform
