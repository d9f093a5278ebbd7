/*
 * Defines the event key for the repair of a mystic light and ties the enum to a fixed text name.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

enum class MysticLightsControllerEvent : int {
    LightRepaired = 0,  // payload: the mystic light
};
BRIMVALE_EVENT_ENUM(MysticLightsControllerEvent, "Brimvale.Controllers.MysticLightsControllerEvent",
                    LightRepaired)

}  // namespace Brimvale::Controllers
