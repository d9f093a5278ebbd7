/*
 * Polls the device state once a frame and turns it into bus events, keeping no state between
 * frames. Update passes the platform flag to TouchEventOf, which depends only on its arguments, so
 * either rule can be run on any platform.
 */
#include "ui/input/InputController.h"

#include "core/EventsController.h"

namespace Brimvale::Controllers {

std::optional<InputController::EventType> InputController::TouchEventFor(
    platform::TouchPhase phase) {
    switch (phase) {
        case platform::TouchPhase::Began:
            return EventType::ScreenTouchBegan;
        case platform::TouchPhase::Moved:
            return EventType::ScreenTouchMoved;
        case platform::TouchPhase::Ended:
            return EventType::ScreenTouchEnded;
        case platform::TouchPhase::Canceled:
            return EventType::ScreenTouchCanceled;
        case platform::TouchPhase::Stationary:
            break;
    }
    return std::nullopt;
}

std::optional<InputController::EventType> InputController::TouchEventOf(
    const platform::Input& input, bool mobile) {
    if (mobile) {
        // front() is reached only with at least one touch. Further fingers are ignored, even when
        // the first one is stationary.
        return input.touchCount() > 0 ? TouchEventFor(input.touches().front().phase) : std::nullopt;
    }
    if (input.GetMouseButtonDown()) {
        return EventType::ScreenTouchBegan;
    }
    // The press is tested first, so a press and release within one frame report only the press.
    if (input.GetMouseButtonUp()) {
        return EventType::ScreenTouchEnded;
    }
    return std::nullopt;
}

void InputController::Update() {
    const platform::Input& input = engine().Facility<platform::Input>();
    if (input.GetKeyDown(platform::Key::Escape)) {
        EventsController::TriggerEvent(EventType::ButtonEscape);
    }
    if (const auto touch = TouchEventOf(input, platform::Input::isMobilePlatform)) {
        EventsController::TriggerEvent(*touch);
    }
}

}  // namespace Brimvale::Controllers
