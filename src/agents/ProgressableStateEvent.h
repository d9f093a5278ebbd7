#pragma once

#include "core/EventKey.h"

namespace Brimvale {

enum class ProgressableStateEvent : int {
    Started = 0,    // payload: the client agent being served
    Completed = 1,  // payload: the client agent
};
BRIMVALE_EVENT_ENUM(ProgressableStateEvent, "ProgressableStateEvent", Started, Completed)

}  // namespace Brimvale
