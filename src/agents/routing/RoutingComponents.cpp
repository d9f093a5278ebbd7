/*
 * Ties the routing action classes to the names under which content asks for them, by registering
 * each with the component registry it is given.
 */
#include "agents/routing/RoutingComponents.h"

#include "agents/routing/ClientAgentFirstActionAfterSpawn.h"
#include "agents/routing/ClientAgentPayAction.h"
#include "agents/routing/GoToExitFromParkWhenFree.h"
#include "agents/routing/GoToLiftsAndCheckQueueOccupacy.h"
#include "agents/routing/GoToNextTargetOrExit.h"
#include "agents/routing/GoToResortEntranceAction.h"
#include "agents/routing/UseNonSectionUsableObjectiveAction.h"
#include "agents/routing/UseUsableSectionAction.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterRoutingComponents(platform::ComponentRegistry& registry) {
    using namespace Modules::Tessel::Actions;
    // The string is the content-side name: a class can be renamed freely while its string stays,
    // but a changed string no longer matches content that uses the old one.
    registry.Register<GoToNextTargetOrExit>("GoToNextTargetOrExit");
    registry.Register<GoToResortEntranceAction>("GoToResortEntranceAction");
    registry.Register<GoToLiftsAndCheckQueueOccupacy>("GoToLiftsAndCheckQueueOccupacy");
    registry.Register<ClientAgentFirstActionAfterSpawn>("ClientAgentFirstActionAfterSpawn");
    // The leading :: takes the class at global scope, whatever the using-directive brings in.
    registry.Register<::GoToExitFromParkWhenFree>("GoToExitFromParkWhenFree");
    registry.Register<UseUsableSectionAction>("UseUsableSectionAction");
    registry.Register<UseNonSectionUsableObjectiveAction>("UseNonSectionUsableObjectiveAction");
    registry.Register<ClientAgentPayAction>("ClientAgentPayAction");
}

}  // namespace Brimvale
