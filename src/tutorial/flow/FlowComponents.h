#pragma once

namespace platform {
class ComponentRegistry;
}

namespace TesselModules::FlowActions {

// The flow actions' component types, by the names content files use.
void RegisterFlowComponents(platform::ComponentRegistry& registry);

}  // namespace TesselModules::FlowActions
