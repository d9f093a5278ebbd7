#pragma once

namespace platform {
class ComponentRegistry;
}

namespace platform::ui {

// The toolkit's component types, by the names content files use.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform::ui
