#include "meta/MetaComponents.h"

#include "meta/BoostersController.h"
#include "meta/EpicUpgradesController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterMetaComponents(platform::ComponentRegistry& registry) {
    registry.Register<Controllers::Gameplay::EpicUpgradesController>("EpicUpgradesController");
    registry.Register<Controllers::Gameplay::BoostersController>("BoostersController");
}

}  // namespace Brimvale
