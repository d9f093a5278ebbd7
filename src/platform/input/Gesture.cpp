/*
 * Recognises pan, pinch and tap in two steps: OnPointer and OnWheel only record what happened, and
 * Dispatch later reports it through Report. Several moves between two Dispatch calls therefore
 * merge into one report. Once an end is pending, pan and pinch ignore pointer events until
 * Dispatch has reported it. The pointer table passed in must already reflect the event, with a new
 * pointer present and a lifted one gone, because the recognisers count its entries.
 */
#include "platform/input/Gesture.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform {
namespace {

// Fingers have ids above 0; id 0 is the mouse.
bool IsFinger(const TrackedPointer& pointer) {
    return pointer.id > 0;
}

const TrackedPointer* FindPointer(const std::vector<TrackedPointer>& pointers, int id) {
    for (const TrackedPointer& pointer : pointers) {
        if (pointer.id == id) {
            return &pointer;
        }
    }
    return nullptr;
}

bool Ends(PointerPhase phase) {
    return phase == PointerPhase::Up || phase == PointerPhase::Cancel;
}

}  // namespace

// The values are stored before the callback runs, so it can read them from the gesture it
// receives.
void Gesture::Report(GestureState state, glm::vec2 focus, glm::vec2 delta) {
    state_ = state;
    focus_ = focus;
    deltaFocus_ = delta;
    if (StateUpdated) {
        StateUpdated(*this);
    }
}

// Pan

void PanGesture::Reset() {
    phase_ = Phase::Idle;
    pointer_ = -1;
    beginPending_ = false;
    endPending_ = false;
}

void PanGesture::OnPointer(const PointerEvent& event, const std::vector<TrackedPointer>& pointers) {
    if (endPending_) {
        return;  // ending this frame; the next pan starts after the report
    }
    if (event.phase == PointerPhase::Down) {
        // Only a lone pointer can start a pan. A second one arriving before the threshold drops
        // the press, and the remaining finger cannot pan until a new Down.
        if (phase_ == Phase::Idle && pointers.size() == 1 && !pointers.front().pinchModifier) {
            phase_ = Phase::Pressed;
            pointer_ = event.id;
            start_ = current_ = event.position;
        } else if (phase_ == Phase::Panning) {
            endPending_ = true;  // a second finger turns the drag into a pinch
        } else {
            Reset();
        }
        return;
    }
    if (event.id != pointer_) {
        return;
    }
    current_ = event.position;
    if (event.phase == PointerPhase::Move && phase_ == Phase::Pressed &&
        glm::distance(current_, start_) > threshold) {
        phase_ = Phase::Panning;
        beginPending_ = true;
        // Counting from the start puts the threshold distance into the first movement: pressed at
        // x = 100 and moved to 112, the first delta is 12.
        reported_ = start_;
    }
    if (Ends(event.phase)) {
        if (phase_ == Phase::Panning) {
            // Left for Dispatch to finish, so a drag that starts and ends between two frames still
            // reports its beginning and movement.
            endPending_ = true;
        } else {
            Reset();
        }
    }
}

void PanGesture::Dispatch() {
    if (phase_ != Phase::Panning) {
        return;
    }
    if (beginPending_) {
        beginPending_ = false;
        Report(GestureState::Began, start_, glm::vec2(0.0f));
    }
    if (current_ != reported_) {
        const glm::vec2 delta = current_ - reported_;
        reported_ = current_;
        Report(GestureState::Executing, current_, delta);
    }
    if (endPending_) {
        // Reset leaves current_ alone, so the last position is still there to report, and the
        // callback runs with the pan already idle.
        Reset();
        Report(GestureState::Ended, current_, glm::vec2(0.0f));
    }
}

// Pinch

void ScaleGesture::Track(float spread, glm::vec2 focus) {
    spread_ = std::max(spread, 1.0f);
    focus_ = focus;
    // Begins once per pinch, when the spread has changed by the threshold either way. With the
    // default of 0 that is true at once, on the Down that starts the pinch.
    if (!beginPending_ && State() != GestureState::Began && State() != GestureState::Executing &&
        std::abs(spread_ - startSpread_) >= threshold) {
        beginPending_ = true;
    }
}

void ScaleGesture::OnPointer(const PointerEvent& event,
                             const std::vector<TrackedPointer>& pointers) {
    if (endPending_) {
        return;
    }
    // These point into the caller's table, so they are good only during this call.
    std::vector<const TrackedPointer*> fingers;
    for (const TrackedPointer& pointer : pointers) {
        if (IsFinger(pointer)) {
            fingers.push_back(&pointer);
        }
    }
    const TrackedPointer* mouse = FindPointer(pointers, 0);
    if (!active_) {
        if (event.phase != PointerPhase::Down) {
            return;
        }
        // Two fingers take precedence over a mouse pinch. The focus is the midpoint between them.
        if (fingers.size() >= 2) {
            active_ = true;
            mousePinch_ = false;
            startSpread_ = reportedSpread_ =
                glm::distance(fingers[0]->position, fingers[1]->position);
            Track(startSpread_, (fingers[0]->position + fingers[1]->position) * 0.5f);
        } else if (mouse != nullptr && mouse->pinchModifier && event.id == 0) {
            active_ = true;
            mousePinch_ = true;
            startSpread_ = reportedSpread_ = kVirtualSpread;
            Track(kVirtualSpread, mouse->start);
        }
        return;
    }
    if (Ends(event.phase)) {
        // Lifting one of three fingers leaves two, so the pinch goes on.
        const bool lostFinger = !mousePinch_ && event.id > 0 && fingers.size() < 2;
        const bool lostMouse = mousePinch_ && event.id == 0;
        if (lostFinger || lostMouse) {
            endPending_ = true;
        }
        return;
    }
    if (event.phase != PointerPhase::Move) {
        return;
    }
    if (!mousePinch_ && fingers.size() >= 2) {
        Track(glm::distance(fingers[0]->position, fingers[1]->position),
              (fingers[0]->position + fingers[1]->position) * 0.5f);
    } else if (mousePinch_ && mouse != nullptr && event.id == 0) {
        // Screen y grows downwards, so dragging up widens the spread: 50 pixels up gives 250. The
        // focus stays where the mouse went down.
        Track(kVirtualSpread + (mouse->start.y - mouse->position.y), mouse->start);
    }
}

// Clicks add up until Dispatch, and the latest position wins. Clicks made during a pinch wait
// until it has ended.
void ScaleGesture::OnWheel(glm::vec2 position, float clicks) {
    wheelClicks_ += clicks;
    wheelAt_ = position;
}

void ScaleGesture::Dispatch() {
    if (active_) {
        if (beginPending_) {
            beginPending_ = false;
            Report(GestureState::Began, focus_, glm::vec2(0.0f));
        }
        // Each multiplier is relative to the previous report, so a listener multiplies them
        // together: 200 to 220 gives 1.1, then 220 to 231 gives 1.05, and the product 1.155 equals
        // 231 / 200. Nothing is reported before Began, so the first report includes the change
        // made below the threshold.
        if (spread_ != reportedSpread_ &&
            (State() == GestureState::Began || State() == GestureState::Executing)) {
            scaleMultiplier_ = spread_ / reportedSpread_;
            const float change = spread_ - reportedSpread_;
            reportedSpread_ = spread_;
            Report(GestureState::Executing, focus_, glm::vec2(change, 0.0f));
        }
        if (endPending_) {
            active_ = false;
            endPending_ = false;
            // A pinch that never reached the threshold ends without any report.
            if (State() == GestureState::Began || State() == GestureState::Executing) {
                Report(GestureState::Ended, focus_, glm::vec2(0.0f));
            }
        }
        return;
    }
    if (wheelClicks_ != 0.0f) {
        // A wheel turn is a whole pinch in one frame: the spread of two imaginary fingers grows
        // by one step per click.
        const float change = wheelClicks_ * wheelStep;
        wheelClicks_ = 0.0f;
        // With the default step, three clicks give 230 / 200 = 1.15. The lower bound keeps the
        // multiplier positive however far the wheel turns back.
        scaleMultiplier_ = std::max(kVirtualSpread + change, 1.0f) / kVirtualSpread;
        Report(GestureState::Began, wheelAt_, glm::vec2(0.0f));
        Report(GestureState::Executing, wheelAt_, glm::vec2(change, 0.0f));
        Report(GestureState::Ended, wheelAt_, glm::vec2(0.0f));
    }
}

// Tap

void TapGesture::OnPointer(const PointerEvent& event, const std::vector<TrackedPointer>& pointers) {
    switch (event.phase) {
        case PointerPhase::Down:
            if (pointers.size() == 1) {
                pointer_ = event.id;
                start_ = event.position;
                downTime_ = event.time;
            } else {
                pointer_ = -1;  // a second pointer is no tap
            }
            break;
        case PointerPhase::Move:
            // Forgetting the pointer makes this final: moving back within range does not revive
            // the tap.
            if (event.id == pointer_ && glm::distance(event.position, start_) > maxMovement) {
                pointer_ = -1;
            }
            break;
        case PointerPhase::Up:
            // Both limits are inclusive. The distance is checked again because the Up may carry a
            // position that no Move brought.
            if (event.id == pointer_ && event.time - downTime_ <= maxDuration &&
                glm::distance(event.position, start_) <= maxMovement) {
                // Holds a single tap, so of two taps before one Dispatch only the later is
                // reported.
                tapPending_ = true;
                tapAt_ = event.position;
            }
            if (event.id == pointer_) {
                pointer_ = -1;
            }
            break;
        case PointerPhase::Cancel:
            if (event.id == pointer_) {
                pointer_ = -1;
            }
            break;
    }
}

void TapGesture::Dispatch() {
    if (tapPending_) {
        tapPending_ = false;
        // A tap goes straight to Ended, with no Began before it.
        Report(GestureState::Ended, tapAt_, glm::vec2(0.0f));
    }
}

}  // namespace platform
