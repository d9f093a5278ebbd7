/*
 * Enters the meta layer's component types in the registry passed by the caller, each under a
 * string key equal to its unqualified class name. It keeps no state of its own.
 */
#include "meta/MetaComponents.h"

#include "meta/AdCampaignController.h"
#include "meta/BoostersController.h"
#include "meta/EpicUpgradesController.h"
#include "meta/SpecialBonusController.h"
#include "meta/SpecialBonusIcon.h"
#include "meta/QuestsController.h"
#include "platform/scene/ComponentRegistry.h"

namespace Brimvale {

void RegisterMetaComponents(platform::ComponentRegistry& registry) {
    // The key is a separate literal, so renaming the class leaves it unchanged; content must keep
    // using this string.
    registry.Register<Controllers::Gameplay::EpicUpgradesController>("EpicUpgradesController");
    registry.Register<Controllers::Gameplay::BoostersController>("BoostersController");
    registry.Register<Controllers::AdCampaignController>("AdCampaignController");
    registry.Register<Controllers::SpecialBonusController>("SpecialBonusController");
    registry.Register<Controllers::SpecialBonusIcon>("SpecialBonusIcon");
    registry.Register<Controllers::Gameplay::QuestsController>("QuestsController");
}

}  // namespace Brimvale
