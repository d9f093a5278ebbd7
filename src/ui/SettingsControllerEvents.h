#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

// SettingsController::EventType (the controller aliases it).
enum class SettingsControllerEventType : int {
    SettingsLoaded = 0,
    SoundsStateChanged = 1,         // payload: the new on/off flag (bool)
    NotificationsStateChanged = 2,  // payload: the new on/off flag (bool)
    VibrationsStateChanged = 3,     // payload: the new on/off flag (bool)
    NumberNotationChanged = 4,      // payload: the new Utils::NumberNotation
    TextSizeChanged = 5,            // payload: the new text size in percent (int)
    ReducedMotionChanged = 6,       // payload: the new on/off flag (bool)
    BatteryModeChanged = 7,         // payload: the new on/off flag (bool)
    LanguageChanged = 8,            // payload: the culture texts now follow (std::string, "de-DE")
};
BRIMVALE_EVENT_ENUM(SettingsControllerEventType,
                    "Brimvale.Controllers.SettingsController+EventType", SettingsLoaded,
                    SoundsStateChanged, NotificationsStateChanged, VibrationsStateChanged,
                    NumberNotationChanged, TextSizeChanged, ReducedMotionChanged,
                    BatteryModeChanged, LanguageChanged)

}  // namespace Brimvale::Controllers
