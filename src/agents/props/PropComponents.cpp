/*
 * Ties the type names used in content to the component classes of the props folder.
 */
#include "agents/props/PropComponents.h"

#include "agents/props/LineLocator.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "agents/props/PushupsBox.h"
#include "agents/props/RestaurantTable.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterPropComponents(platform::ComponentRegistry& registry) {
    registry.Register<LineLocator>("LineLocator");
    registry.Register<Modules::Tessel::NonSectionUsableObjective>("NonSectionUsableObjective");
    registry.Register<PushupsBox>("PushupsBox");
    registry.Register<RestaurantTable>("RestaurantTable");
    // The nested place class needs its own entry, because a table's "points" refer to places as
    // separate components.
    registry.Register<RestaurantTable::Point>("RestaurantTablePoint");
}

}  // namespace Brimvale
