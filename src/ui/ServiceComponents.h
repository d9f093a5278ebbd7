#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The settings, the audio and the platform services' component types (those of the services
// library included), by the names content files use.
void RegisterServiceComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
