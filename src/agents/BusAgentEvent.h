/*
 * Declares the bus event and ties it to its string name.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale {

enum class BusAgentEvent : int {
    PathCompleted = 0,
};
BRIMVALE_EVENT_ENUM(BusAgentEvent, "BusAgentEvent", PathCompleted)

}  // namespace Brimvale
