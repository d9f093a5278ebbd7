#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Project {

enum class TimeControllerEvent : int {
    TimeSinceLastSessionChanged = 0,  // payload: seconds (float)
    TimeSinceLastPauseChanged = 1,    // payload: seconds (float)
    PlaytimeDayChanged = 2,           // payload: the new day (int)
};
BRIMVALE_EVENT_ENUM(TimeControllerEvent, "Brimvale.Controllers.Project.TimeControllerEvent",
                    TimeSinceLastSessionChanged, TimeSinceLastPauseChanged, PlaytimeDayChanged)

}  // namespace Brimvale::Controllers::Project
