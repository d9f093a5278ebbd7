/*
 * Names the bus events for asynchronous scene loads and unloads.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::Controllers::Project {

enum class SceneControllerEvent : int {
    SceneLoadedAsync = 0,  // payload: the scene's name (std::string)
    SceneUnloadedAsync = 1,
};
// The macro names the enumerators again, so renaming one means editing both places.
BRIMVALE_EVENT_ENUM(SceneControllerEvent, "Brimvale.Controllers.Project.SceneControllerEvent",
                    SceneLoadedAsync, SceneUnloadedAsync)

}  // namespace Brimvale::Controllers::Project
