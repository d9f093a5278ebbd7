#pragma once

namespace platform {

class ComponentRegistry;

// Registers NavMeshSource, NavMeshSurface and NavMeshAgent for content files.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace platform
