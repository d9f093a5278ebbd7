/*
 * Names the two events that `EverythingLoadedEventTrigger::Start` sends, `EverythingLoaded` first.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale {

enum class SceneEvent : int {
    EverythingLoaded = 0,
    PostEverythingLoaded = 1,
};
BRIMVALE_EVENT_ENUM(SceneEvent, "SceneEvent", EverythingLoaded, PostEverythingLoaded)

}  // namespace Brimvale
