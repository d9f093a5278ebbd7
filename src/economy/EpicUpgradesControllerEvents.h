#pragma once
// Lives with the economy's queries so that the agents below the meta controllers can listen.

#include "core/EventKey.h"

namespace Brimvale::Controllers::Gameplay {

// EpicUpgradesController::EventType (the controller aliases it).
enum class EpicUpgradesControllerEventType : int {
    EpicUpgradeUpgraded = 0,  // payload: EpicUpgrade*, the upgraded one
};
BRIMVALE_EVENT_ENUM(EpicUpgradesControllerEventType,
                    "Brimvale.Controllers.Gameplay.EpicUpgradesController+EventType",
                    EpicUpgradeUpgraded)

}  // namespace Brimvale::Controllers::Gameplay
