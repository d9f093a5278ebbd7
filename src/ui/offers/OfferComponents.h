#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The offers' views, their presenters and the right-hand column, by the names content uses.
void RegisterOfferComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
