/*
 * Turns queued gestures into timed input events. The public calls only append steps; each Advance
 * plays the front step and drops it when Play reports it finished. Time counts from the first
 * Advance that reaches a step, not from when it was queued. Positions are worked out from elapsed
 * time, so a late frame jumps ahead instead of slowing the gesture.
 */
#include "platform/input/InputScript.h"

#include <glm/common.hpp>

#include <algorithm>

namespace platform {
namespace {

SyntheticInput PointerInput(int id, PointerPhase phase, glm::vec2 position, double time) {
    SyntheticInput input;
    input.pointer = {id, phase, position, time};
    return input;
}

void Fingers(glm::vec2 centre, float spread, PointerPhase phase, double time,
             std::vector<SyntheticInput>& out) {
    // A spread of 200 puts finger 1 100 px left of the centre and finger 2 100 px right of it.
    const glm::vec2 half(spread * 0.5f, 0.0f);
    out.push_back(PointerInput(1, phase, centre - half, time));
    out.push_back(PointerInput(2, phase, centre + half, time));
}

}  // namespace

void InputScript::Tap(glm::vec2 at) {
    queue_.push_back({Step::Kind::Tap, at, at});
}

void InputScript::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    // A negative duration becomes zero; Play then goes straight to the end on its second call.
    queue_.push_back({Step::Kind::Drag, from, to, std::max(0.0, seconds)});
}

void InputScript::Pinch(glm::vec2 centre, float scale, double seconds) {
    queue_.push_back({Step::Kind::Pinch, centre, centre, std::max(0.0, seconds), scale});
}

void InputScript::Wheel(glm::vec2 at, float clicks) {
    queue_.push_back({Step::Kind::Wheel, at, at, 0.0, clicks});
}

void InputScript::PressKey(Key key) {
    Step step{Step::Kind::Key};
    step.key = key;
    queue_.push_back(step);
}

void InputScript::Advance(double now, std::vector<SyntheticInput>& out) {
    if (queue_.empty()) {
        return;
    }
    Step& step = queue_.front();
    if (!step.started) {
        step.started = true;
        step.startTime = now;
    }
    if (Play(step, now - step.startTime, now, out)) {
        queue_.pop_front();
    }
}

bool InputScript::Play(Step& step, double elapsed, double now, std::vector<SyntheticInput>& out) {
    // The starting call passes exactly zero, because Advance has just set `startTime` to `now`.
    const bool first = elapsed <= 0.0;
    switch (step.kind) {
        case Step::Kind::Tap:
            if (first) {
                out.push_back(PointerInput(0, PointerPhase::Down, step.from, now));
                return false;
            }
            // With frames 0.02 s apart, the Down comes at 0, nothing at 0.02 and 0.04, and the Up
            // at 0.06.
            if (elapsed < kTapHold) {
                return false;
            }
            out.push_back(PointerInput(0, PointerPhase::Up, step.from, now));
            return true;
        case Step::Kind::Drag: {
            if (first) {
                out.push_back(PointerInput(0, PointerPhase::Down, step.from, now));
                return false;
            }
            // Clamped so a late frame lands on `to`, not beyond it. A 0.5 s drag from x = 0 to x =
            // 100 is at 50 after 0.25 s.
            const double t = step.seconds > 0.0 ? std::min(1.0, elapsed / step.seconds) : 1.0;
            const glm::vec2 at = glm::mix(step.from, step.to, static_cast<float>(t));
            out.push_back(PointerInput(0, PointerPhase::Move, at, now));
            if (t < 1.0) {
                return false;
            }
            // The end position was sent as a Move just before, since the gesture service takes no
            // position from an Up.
            out.push_back(PointerInput(0, PointerPhase::Up, at, now));
            return true;
        }
        case Step::Kind::Pinch: {
            if (first) {
                Fingers(step.from, kPinchStartSpread, PointerPhase::Down, now, out);
                return false;
            }
            const double t = step.seconds > 0.0 ? std::min(1.0, elapsed / step.seconds) : 1.0;
            // With `amount` 1.5 the fingers are 250 px apart halfway and 300 px at the end.
            const float spread =
                kPinchStartSpread * glm::mix(1.0f, step.amount, static_cast<float>(t));
            Fingers(step.from, spread, PointerPhase::Move, now, out);
            if (t < 1.0) {
                return false;
            }
            Fingers(step.from, spread, PointerPhase::Up, now, out);
            return true;
        }
        case Step::Kind::Wheel: {
            SyntheticInput wheel;
            wheel.kind = SyntheticInput::Kind::Wheel;
            wheel.pointer.position = step.from;
            wheel.pointer.time = now;
            wheel.wheelClicks = step.amount;
            out.push_back(wheel);
            return true;
        }
        case Step::Kind::Key: {
            SyntheticInput key;
            key.kind = SyntheticInput::Kind::Key;
            key.key = step.key;
            // Down on the first call, up on the second, which finishes the step.
            key.keyDown = first;
            out.push_back(key);
            return !first;
        }
    }
    return true;
}

}  // namespace platform
