#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale::UI {

// The view manager's component types, the views and their pieces.
void RegisterViewComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale::UI
