#pragma once
// Synthetic input for the console and the bots, in screen pixels (origin top left, the size
// `Screen` reports). Each call queues a gesture that plays out over the frames that follow;
// queued gestures play one after the other. Headless they are fed straight to the input layer;
// in the window they are pushed as real window-system events, so the whole input path runs.
//
// `Tap` is a press and release 0.05 s apart; `Drag` presses at `from`, moves in a straight line
// and releases at `to` after `seconds`; `Pinch` puts two fingers 200 px apart symmetric about
// `centre` and spreads them to 200 x `scale` px over `seconds`; `Wheel` turns the mouse wheel by
// `clicks` (positive zooms in); `PressKey` presses and releases a key.

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace platform {

class InputInjector {
public:
    virtual ~InputInjector() = default;
    virtual void Tap(glm::vec2 at) = 0;
    virtual void Drag(glm::vec2 from, glm::vec2 to, double seconds) = 0;
    virtual void Pinch(glm::vec2 centre, float scale, double seconds) = 0;
    virtual void Wheel(glm::vec2 at, float clicks) = 0;
    virtual void PressKey(Key key) = 0;
    // True while queued gestures have not finished playing.
    virtual bool Busy() const = 0;
};

}  // namespace platform
