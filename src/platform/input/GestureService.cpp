/*
 * Keeps the list of pointers that are down and passes each accepted pointer event, with that list,
 * to the registered recognisers. OnPointer updates the list first, so recognisers see the state
 * after the event. Wheel turns go straight through, and Dispatch later gives each recogniser its
 * turn to report.
 */
#include "platform/input/GestureService.h"

#include <algorithm>

namespace platform {

void GestureService::AddGesture(Gesture& gesture) {
    if (!HasGesture(gesture)) {
        gestures_.push_back(&gesture);
    }
}

void GestureService::RemoveGesture(Gesture& gesture) {
    std::erase(gestures_, &gesture);
}

bool GestureService::HasGesture(const Gesture& gesture) const {
    return std::find(gestures_.begin(), gestures_.end(), &gesture) != gestures_.end();
}

void GestureService::OnPointer(const PointerEvent& event, bool pinchModifier) {
    const auto found = std::find_if(pointers_.begin(), pointers_.end(),
                                    [&](const TrackedPointer& p) { return p.id == event.id; });
    switch (event.phase) {
        case PointerPhase::Down:
            if (found != pointers_.end()) {
                return;  // a second press of a pointer that never went up: keep the first
            }
            // Both positions start equal, and a Move later writes only `position`. Only pointer 0
            // can carry the pinch modifier.
            pointers_.push_back({event.id, event.position, event.position, event.time,
                                 event.id == 0 && pinchModifier});
            break;
        case PointerPhase::Move:
            if (found == pointers_.end()) {
                return;  // hovering: no gesture follows a pointer that is not down
            }
            found->position = event.position;
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (found == pointers_.end()) {
                return;
            }
            // Erased before the recognisers run: when one of two fingers lifts, they get a list of
            // one.
            pointers_.erase(found);
            break;
    }
    // A recogniser may remove itself (or another) from its callback; walk a copy.
    const std::vector<Gesture*> gestures = gestures_;
    for (Gesture* gesture : gestures) {
        gesture->OnPointer(event, pointers_);
    }
}

void GestureService::OnWheel(glm::vec2 position, float clicks) {
    for (Gesture* gesture : gestures_) {
        gesture->OnWheel(position, clicks);
    }
}

void GestureService::Dispatch() {
    const std::vector<Gesture*> gestures = gestures_;
    for (Gesture* gesture : gestures) {
        // The copy may still name a recogniser that an earlier one removed in this pass; the live
        // list decides.
        if (HasGesture(*gesture)) {
            gesture->Dispatch();
        }
    }
}

}  // namespace platform
