#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The component types of the settings, the audio and the services' views, by the names content
// files use.
void RegisterSettingsAudioComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
