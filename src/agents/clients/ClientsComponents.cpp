/*
 * Ties three component names to their classes, so that content using one of these strings gets the
 * matching component; a string changed here has to change in the content too.
 */
#include "agents/clients/ClientsComponents.h"

#include "agents/clients/ClientsController.h"
#include "agents/clients/RandomClientsSpawnRanges.h"
#include "agents/clients/TutorialSpawnerController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterClientsComponents(platform::ComponentRegistry& registry) {
    registry.Register<Controllers::Gameplay::ClientsController>("ClientsController");
    registry.Register<RandomClientsSpawnRanges>("RandomClientsSpawnRanges");
    registry.Register<TutorialSpawnerController>("TutorialSpawnerController");
}

}  // namespace Brimvale
