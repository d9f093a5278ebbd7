#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

// TutorialController::EventType (the controller aliases it).
enum class TutorialControllerEventType : int {
    StepCompleted = 0,  // payload: the step's type
};
BRIMVALE_EVENT_ENUM(TutorialControllerEventType,
                    "Brimvale.Controllers.TutorialController+EventType", StepCompleted)

}  // namespace Brimvale::Controllers
