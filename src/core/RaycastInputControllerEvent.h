#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

enum class RaycastInputControllerEvent : int {
    SectionClicked = 0,                  // payload: the section
    DemonSpawnerClicked = 1,             // payload: the demon spawner
    OtherClickableObjectiveClicked = 2,  // payload: the clicked object
    MysticLightClicked = 3,              // payload: the mystic light
};
BRIMVALE_EVENT_ENUM(RaycastInputControllerEvent, "Brimvale.Controllers.RaycastInputControllerEvent",
                    SectionClicked, DemonSpawnerClicked, OtherClickableObjectiveClicked,
                    MysticLightClicked)

}  // namespace Brimvale::Controllers
