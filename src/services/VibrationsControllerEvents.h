/*
 * Defines the event keys on which vibrations are requested, apart from the controller, so the enum
 * can be used without including the controller itself.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers {

// VibrationsController::VibrationsEvent (the controller aliases it).
enum class VibrationsControllerVibrationsEvent : int {
    ButtonClick = 0,
    WelcomeToNewResort = 1,
    CurrencyExplosion = 2,
    CompleteFlyVisualCurrency = 3,
};
// Repeats the enumerators by name, so a new event has to be added here as well.
BRIMVALE_EVENT_ENUM(VibrationsControllerVibrationsEvent,
                    "Brimvale.Controllers.VibrationsController+VibrationsEvent", ButtonClick,
                    WelcomeToNewResort, CurrencyExplosion, CompleteFlyVisualCurrency)

}  // namespace Brimvale::Controllers
