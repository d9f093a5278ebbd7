#pragma once

#include "core/EventKey.h"

namespace Brimvale {

enum class ClientAgentEvent : int {
    ProgressCompleted = 0,  // payload: the section that served the client
};
BRIMVALE_EVENT_ENUM(ClientAgentEvent, "ClientAgentEvent", ProgressCompleted)

}  // namespace Brimvale
