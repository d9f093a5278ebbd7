/*
 * Asks the inherited script for the events due at the engine's unscaled time and feeds them to the
 * input layer in order.
 */
#include "platform/input/ScriptedInput.h"

namespace platform {

void ScriptedInput::Poll(Input& input) {
    // Advance appends, so without this the last frame's events would play again.
    due_.clear();
    Advance(engine_.time().unscaledTime, due_);
    for (const SyntheticInput& event : due_) {
        switch (event.kind) {
            case SyntheticInput::Kind::Pointer:
                input.FeedPointer(event.pointer);
                break;
            case SyntheticInput::Kind::Wheel:
                input.FeedWheel(event.pointer.position, event.wheelClicks);
                break;
            case SyntheticInput::Kind::Key:
                input.FeedKey(event.key, event.keyDown);
                break;
        }
    }
}

}  // namespace platform
