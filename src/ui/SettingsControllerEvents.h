#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

// SettingsController::EventType (the controller aliases it).
enum class SettingsControllerEventType : int {
    SettingsLoaded = 0,
    SoundsStateChanged = 1,         // payload: the new on/off flag (bool)
    NotificationsStateChanged = 2,  // payload: the new on/off flag (bool)
    VibrationsStateChanged = 3,     // payload: the new on/off flag (bool)
};
BRIMVALE_EVENT_ENUM(SettingsControllerEventType,
                    "Brimvale.Controllers.SettingsController+EventType", SettingsLoaded,
                    SoundsStateChanged, NotificationsStateChanged, VibrationsStateChanged)

}  // namespace Brimvale::Controllers
