#pragma once
// Reports the device's back button (Escape) and the raw touch phases on the event bus, once a
// frame: at most one touch event and one Escape event. Phones report the first touch's phase;
// the desktop reports the primary mouse button's press and release (no moves).

#include <optional>

#include "core/ServiceSingleton.h"
#include "platform/input/Input.h"
#include "ui/InputControllerEvents.h"

namespace Brimvale::Controllers {

class InputController : public ServiceSingleton<InputController> {
public:
    using EventType = InputControllerEventType;

    // The touch event for a first touch in `phase` (none for a stationary one).
    static std::optional<EventType> TouchEventFor(platform::TouchPhase phase);
    // The event this frame's devices call for, by the mobile or the desktop rule.
    static std::optional<EventType> TouchEventOf(const platform::Input& input, bool mobile);

protected:
    void Update() override;
};

}  // namespace Brimvale::Controllers
