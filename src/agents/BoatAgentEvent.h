#pragma once

#include "core/EventKey.h"

namespace Brimvale {

// BoatAgent::BoatAgentEvent (BoatAgent aliases it).
enum class BoatAgentEvent : int {
    PathCompleted = 0,  // payload: the boat
};
BRIMVALE_EVENT_ENUM(BoatAgentEvent, "BoatAgent+BoatAgentEvent", PathCompleted)

}  // namespace Brimvale
