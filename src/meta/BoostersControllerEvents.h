#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Gameplay {

// BoostersController::EventType (the controller aliases it).
enum class BoostersControllerEventType : int {
    BoosterLevelUpgraded = 0,  // payload: Booster*, the upgraded one
};
BRIMVALE_EVENT_ENUM(BoostersControllerEventType,
                    "Brimvale.Controllers.Gameplay.BoostersController+EventType",
                    BoosterLevelUpgraded)

}  // namespace Brimvale::Controllers::Gameplay
