/*
 * Numbers the touch and escape-button events from 0 to 4 and passes them to the event macro under
 * a string name.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

// InputController::EventType (the controller aliases it).
enum class InputControllerEventType : int {
    ScreenTouchBegan = 0,
    ScreenTouchEnded = 1,
    ScreenTouchCanceled = 2,
    ScreenTouchMoved = 3,
    ButtonEscape = 4,
};
// Repeats the enumerators by hand, so a new event has to be added in both lists.
BRIMVALE_EVENT_ENUM(InputControllerEventType, "Brimvale.Controllers.InputController+EventType",
                    ScreenTouchBegan, ScreenTouchEnded, ScreenTouchCanceled, ScreenTouchMoved,
                    ButtonEscape)

}  // namespace Brimvale::Controllers
