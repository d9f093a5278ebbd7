#pragma once
// The HUD's component types, for the game's one list (RegisterGameComponents).

namespace platform {
class ComponentRegistry;
}

namespace Brimvale::UI {

void RegisterHudComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale::UI
