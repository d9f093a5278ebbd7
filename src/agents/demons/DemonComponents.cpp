/*
 * Ties the type names used in scene content to the demon component classes, so that content can
 * create the agent, the spawner, its controller and the client actions by name.
 */
#include "agents/demons/DemonComponents.h"

#include "agents/demons/DemonAgent.h"
#include "agents/demons/DemonBackToCaveAction.h"
#include "agents/demons/DemonLookAtTargetAction.h"
#include "agents/demons/DemonSetDestinationAction.h"
#include "agents/demons/DemonSetDestinationToFrontOfClientAgent.h"
#include "agents/demons/DemonSetRandomDestinationInsideColliderAction.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "agents/demons/PlayDemonAnimatorStateAction.h"
#include "agents/demons/PlayDemonParticlesAction.h"
#include "agents/demons/SpawnClientDemonAction.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

// The strings are the contract with content, not the C++ names: a class can be renamed or moved to
// another namespace as long as its string stays. A component left out here has no name that
// content could use.
void RegisterDemonComponents(platform::ComponentRegistry& registry) {
    using namespace Modules::Tessel::Actions;
    // DemonAgent is a global class, while the action names below resolve through the using
    // directive.
    registry.Register<DemonAgent>("DemonAgent");
    registry.Register<Components::DemonSpawner>("DemonSpawner");
    registry.Register<Controllers::Gameplay::DemonsSpawnerController>("DemonsSpawnerController");
    registry.Register<SpawnClientDemonAction>("SpawnClientDemonAction");
    registry.Register<DemonSetDestinationAction>("DemonSetDestinationAction");
    registry.Register<DemonSetDestinationToFrontOfClientAgent>(
        "DemonSetDestinationToFrontOfClientAgent");
    registry.Register<DemonSetRandomDestinationInsideColliderAction>(
        "DemonSetRandomDestinationInsideColliderAction");
    registry.Register<DemonLookAtTargetAction>("DemonLookAtTargetAction");
    registry.Register<PlayDemonAnimatorStateAction>("PlayDemonAnimatorStateAction");
    registry.Register<PlayDemonParticlesAction>("PlayDemonParticlesAction");
    registry.Register<DemonBackToCaveAction>("DemonBackToCaveAction");
}

}  // namespace Brimvale
