/*
 * Declares the two events around loading a level scene, ready for use as event keys.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Gameplay {

enum class LevelControllerEvent : int {
    PreLoadLevelScene = 0,
    LevelSceneLoaded = 1,
};
// A member left out here counts as unnamed, and raising it is only logged.
BRIMVALE_EVENT_ENUM(LevelControllerEvent, "Brimvale.Controllers.Gameplay.LevelControllerEvent",
                    PreLoadLevelScene, LevelSceneLoaded)

}  // namespace Brimvale::Controllers::Gameplay
