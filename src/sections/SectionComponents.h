#pragma once
// Registers the section components under the type names content files use.

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

void RegisterSectionComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
