#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Gameplay {

enum class DemonSpawnerControllerEvent : int {
    DemonsCountLevelUpgraded = 0,  // payload: the demon spawner
    SinnersLevelUpgraded = 1,      // payload: the demon spawner
};
BRIMVALE_EVENT_ENUM(DemonSpawnerControllerEvent,
                    "Brimvale.Controllers.Gameplay.DemonSpawnerControllerEvent",
                    DemonsCountLevelUpgraded, SinnersLevelUpgraded)

}  // namespace Brimvale::Controllers::Gameplay
