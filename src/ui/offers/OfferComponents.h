#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Brimvale {

// The presenters of the offers' views, by the names content files use.
void RegisterOfferComponents(platform::ComponentRegistry& registry);

}  // namespace Brimvale
