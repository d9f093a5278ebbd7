/*
 * Names the event that asks `SetupSceneLoader` to load its configured scene.
 */
#pragma once

#include "core/EventKey.h"

namespace Brimvale::UI {

enum class UILoadingSceneViewEvent : int {
    RequestLoadSetupScene = 0,
};
BRIMVALE_EVENT_ENUM(UILoadingSceneViewEvent, "Brimvale.UI.UILoadingSceneViewEvent",
                    RequestLoadSetupScene)

}  // namespace Brimvale::UI
