/*
 * Defines and registers the event key for a changed CanUseDragon value.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale {

enum class VipControllerEvent : int {
    CanUseDragonValueChanged = 0,
};
BRIMVALE_EVENT_ENUM(VipControllerEvent, "VipControllerEvent", CanUseDragonValueChanged)

}  // namespace Brimvale
