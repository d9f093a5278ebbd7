#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Gameplay {

// BoostersController::EventType (the controller aliases it).
enum class BoostersControllerEventType : int {
    BoosterLevelUpgraded = 0,  // payload: the booster
};
BRIMVALE_EVENT_ENUM(BoostersControllerEventType,
                    "Brimvale.Controllers.Gameplay.BoostersController+EventType",
                    BoosterLevelUpgraded)

}  // namespace Brimvale::Controllers::Gameplay
