#pragma once
// The upgrade panels' component types, for RegisterGameComponents.

namespace platform {
class ComponentRegistry;
}

namespace Brimvale::UI {

void RegisterPanelComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale::UI
