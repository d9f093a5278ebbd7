#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The meteor and VIP component types, by the names content files use.
void RegisterSpecialComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
