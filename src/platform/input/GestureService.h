#pragma once
// The recognisers registered by the camera and picking, and the world's pointers they watch.
// Input hands it every pointer the interface did not take; once a frame it lets each recogniser
// report what changed, in registration order. The recognisers belong to whoever registered
// them and must be removed before they go.

#include <glm/vec2.hpp>

#include <vector>

#include "platform/input/Gesture.h"

namespace platform {

class GestureService {
public:
    void AddGesture(Gesture& gesture);
    void RemoveGesture(Gesture& gesture);
    bool HasGesture(const Gesture& gesture) const;

    void OnPointer(const PointerEvent& event, bool pinchModifier);
    void OnWheel(glm::vec2 position, float clicks);
    void Dispatch();

    const std::vector<TrackedPointer>& pointers() const { return pointers_; }

private:
    std::vector<Gesture*> gestures_;
    std::vector<TrackedPointer> pointers_;
};

}  // namespace platform
