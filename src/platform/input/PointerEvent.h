#pragma once
// One pointer (a finger or the mouse) as the input layer hands it on: screen pixels with the
// origin at the top left, in the size `Screen` reports.

#include <glm/vec2.hpp>

#include <cstdint>

namespace platform {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

struct PointerEvent {
    int id = 0;  // the mouse is 0; fingers count from 1
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
    double time = 0;  // unscaled seconds since start
};

// Whoever takes pointers before the world does (the interface). The input layer offers each
// event to its sinks in order; a sink that takes a Down owns that pointer until its Up or
// Cancel, and the world (gestures, picking) never sees it.
class IPointerSink {
public:
    virtual ~IPointerSink() = default;
    // True when this sink takes the event.
    virtual bool OnPointer(const PointerEvent& event) = 0;
    // True when a press at `position` would land on something of this sink.
    virtual bool IsOver(glm::vec2 position) const = 0;
};

}  // namespace platform
