/*
 * Ties the type names used in content to the component classes behind them, all in one registry
 * passed in by the caller. The classes of this folder are registered here directly, and the
 * subfolders then add theirs through a function each, working on the same registry.
 */
#include "agents/AgentComponents.h"

#include "agents/ActionSequencer.h"
#include "agents/AgentItems.h"
#include "agents/ClientAgent.h"
#include "agents/ClientAgentParticles.h"
#include "agents/InvokeExtraActionsOnNewModel.h"
#include "agents/NewModelExtraActions.h"
#include "agents/PartialItems.h"
#include "agents/ProgressableObjective.h"
#include "agents/ProgressableTimeCondition.h"
#include "agents/TestClientsSpawner.h"
#include "agents/arrivals/ArrivalComponents.h"
#include "agents/catalogue/CatalogueComponents.h"
#include "agents/clients/ClientsComponents.h"
#include "agents/demons/DemonComponents.h"
#include "agents/guards/GuardComponents.h"
#include "agents/props/PropComponents.h"
#include "agents/routing/RoutingComponents.h"
#include "agents/special/SpecialComponents.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterAgentComponents(platform::ComponentRegistry& registry) {
    using namespace Modules::Tessel;
    using namespace Components;
    // The string is what content must spell, while the template argument is the C++ class.
    // Renaming a class can leave its string alone, but changing a string breaks content that still
    // uses the old one. BehaviourAction has an entry of its own beside ActionSequencer, which
    // derives from it.
    registry.Register<BehaviourAction>("BehaviourAction");
    registry.Register<ActionSequencer>("ActionSequencer");
    registry.Register<ProgressableTimeCondition>("ProgressableTimeCondition");
    registry.Register<NewModelExtraActions>("NewModelExtraActions");
    registry.Register<InvokeExtraActionsOnNewModel>("InvokeExtraActionsOnNewModel");
    registry.Register<ProgressableObjective>("ProgressableObjective");
    registry.Register<ClientAgent>("ClientAgent");
    registry.Register<AgentItems>("AgentItems");
    // AgentItem and AgentSkisItem sit on the carried objects and AgentItems on the client that
    // refers to them, so content needs all three names.
    registry.Register<AgentItem>("AgentItem");
    registry.Register<AgentSkisItem>("AgentSkisItem");
    registry.Register<PartialItems>("PartialItems");
    registry.Register<ClientAgentParticles>("ClientAgentParticles");
    registry.Register<TestClientsSpawner>("TestClientsSpawner");
    RegisterPropComponents(registry);
    RegisterCatalogueComponents(registry);
    RegisterRoutingComponents(registry);
    RegisterClientsComponents(registry);
    RegisterDemonComponents(registry);
    RegisterArrivalComponents(registry);
    RegisterGuardComponents(registry);
    RegisterSpecialComponents(registry);
}

}  // namespace Brimvale
