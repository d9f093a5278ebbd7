#pragma once
// The interface's pointer handling: every pointer goes to the interface first; a press that
// lands on an element is the interface's until it is released, and the world never sees it.
// A press on a button fires it when released over it; a press inside a scroll view that moves
// further than a small threshold becomes a drag of the view instead (and the button lets go).

#include <glm/vec2.hpp>

#include <map>
#include <optional>

#include "platform/input/PointerEvent.h"
#include "platform/scene/Ref.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class ScrollRect;
class Selectable;
class UiSystem;

class UiPointerRouter final : public IPointerSink {
public:
    // Screen pixels a press may move before it becomes a drag.
    static constexpr float kDragThreshold = 12.0f;

    explicit UiPointerRouter(UiSystem& system) : system_(system) {}

    bool OnPointer(const PointerEvent& event) override;
    bool IsOver(glm::vec2 position) const override;

    // Where the last pointer was (screen pixels), for "is the pointer over the interface".
    std::optional<glm::vec2> lastPosition() const { return lastPosition_; }
    bool IsLastPointerOver() const { return lastPosition_ && IsOver(*lastPosition_); }
    // Pointers the interface holds right now.
    size_t heldPointers() const { return held_.size(); }

private:
    struct Held {
        Ref<Selectable> pressed;
        Ref<ScrollRect> scroll;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        double lastTime = 0;
        bool dragging = false;
    };

    UiSystem& system_;
    std::map<int, Held> held_;
    std::optional<glm::vec2> lastPosition_;
};

}  // namespace platform::ui
