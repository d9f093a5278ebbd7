#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Gameplay {

enum class GameControllerEvent : int {
    MoneyValueChanged = 0,     // payload: play the counter punch (bool)
    DiamondsValueChanged = 1,  // payload: play the counter punch (bool)
    GameReseted = 2,
};
BRIMVALE_EVENT_ENUM(GameControllerEvent, "Brimvale.Controllers.Gameplay.GameControllerEvent",
                    MoneyValueChanged, DiamondsValueChanged, GameReseted)

}  // namespace Brimvale::Controllers::Gameplay
