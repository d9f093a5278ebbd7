/*
 * Binds three component classes to name strings in the registry it is given; content that uses a
 * name stops matching if its string changes here.
 */
#include "platform/nav/RegisterNavigationComponents.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshSource>("NavMeshSource");
    registry.Register<NavMeshSurface>("NavMeshSurface");
    registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace platform
