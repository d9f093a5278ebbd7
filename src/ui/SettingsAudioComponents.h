#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The settings', the audio's and the services' component types (the controllers, the bridge
// and their views), by the names content files use.
void RegisterSettingsAudioComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
