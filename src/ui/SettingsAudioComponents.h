#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The settings', the audio's and the services bridge's component types, by the names content
// files use.
void RegisterSettingsAudioComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
