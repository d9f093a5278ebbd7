#pragma once

#include "core/EventKey.h"

namespace Brimvale::UI {

enum class BaseViewEvent : int {
    ViewCreated = 0,      // payload: the view
    ViewDestroyed = 1,    // payload: the view
    ViewShowStarted = 2,  // payload: the view
    ViewHideStarted = 3,  // payload: the view
};
BRIMVALE_EVENT_ENUM(BaseViewEvent, "Brimvale.UI.BaseViewEvent", ViewCreated, ViewDestroyed,
                    ViewShowStarted, ViewHideStarted)

}  // namespace Brimvale::UI
