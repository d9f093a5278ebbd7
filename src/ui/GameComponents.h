#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// Every component type of the game, by the names content files use.
void RegisterGameComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
