/*
 * Follows each pointer id from its Down to its Up or Cancel through an entry in held_. Down
 * hit-tests and remembers the selectable and scroll view found on the way up from the hit; Move
 * may turn the press into a drag; the release ends the drag or tells the selectable whether the
 * pointer came up over it. The result says whether the interface owns the event.
 */
#include "platform/ui/UiPointerRouter.h"

#include <glm/geometric.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

// Whether `object` is `ancestor` or lies below it.
bool IsWithin(const GameObject& object, const GameObject& ancestor) {
    return &object == &ancestor || object.transform().IsChildOf(ancestor.transform());
}

}  // namespace

bool UiPointerRouter::OnPointer(const PointerEvent& event) {
    lastPosition_ = event.position;
    const auto found = held_.find(event.id);
    if (event.phase == PointerPhase::Down) {
        if (found != held_.end()) {
            held_.erase(found);  // a Down without its Up: the old press is gone
        }
        const std::optional<UiHit> hit = system_.HitTest(event.position);
        if (!hit) {
            return false;
        }
        Held held;
        held.start = held.last = event.position;
        held.lastTime = event.time;
        const CanvasState& state = hit->canvas->state();
        // Climbs from the hit element to the root and takes the nearest of each kind. Once a
        // scroll view is found, a selectable further up is no longer considered; one on the same
        // object still is, because it is tested first.
        for (int at = hit->node; at >= 0; at = state.nodes[static_cast<size_t>(at)].parent) {
            const UiNode& node = state.nodes[static_cast<size_t>(at)];
            if (!held.pressed && !held.scroll && node.selectable != nullptr &&
                node.selectable->IsInteractableInHierarchy()) {
                held.pressed = node.selectable;
            }
            if (!held.scroll && node.scroll != nullptr) {
                held.scroll = node.scroll;
            }
        }
        if (Selectable* pressed = held.pressed.Get()) {
            pressed->OnPointerDown();
        }
        // Stored even when neither was found: a press on a plain image still belongs to the
        // interface until it is released.
        held_[event.id] = held;
        return true;
    }
    // The Down missed the interface, so later events of this pointer are refused too, even over an
    // element.
    if (found == held_.end()) {
        return false;
    }
    Held& held = found->second;
    const float seconds = static_cast<float>(event.time - held.lastTime);
    if (event.phase == PointerPhase::Move) {
        ScrollRect* scroll = held.scroll.Get();
        if (scroll != nullptr && !held.dragging &&
            glm::length(event.position - held.start) > kDragThreshold) {
            held.dragging = true;
            if (Selectable* pressed = held.pressed.Get()) {
                pressed->OnPointerCancel();
            }
            held.pressed.Reset();
            scroll->OnBeginDrag();
            held.last = held.start;  // the content catches up with the finger from the press
        }
        if (scroll != nullptr && held.dragging) {
            // Pointers move in screen pixels, content in canvas units: at a scale factor of 2, 30
            // pixels become 15 units.
            const float scale =
                scroll->RootCanvas() != nullptr ? scroll->RootCanvas()->scaleFactor() : 1.0f;
            scroll->OnDrag((event.position - held.last) / scale, seconds);
        }
        held.last = event.position;
        held.lastTime = event.time;
        return true;
    }
    // Up or Cancel.
    if (ScrollRect* scroll = held.scroll.Get(); scroll != nullptr && held.dragging) {
        scroll->OnEndDrag();
    }
    // Empty once a drag has begun, so releasing a drag cannot press the button.
    if (Selectable* pressed = held.pressed.Get()) {
        bool inside = false;
        // A Cancel leaves `inside` false. The hit may be a child of the pressed object, such as
        // its label.
        if (event.phase == PointerPhase::Up) {
            const std::optional<UiHit> hit = system_.HitTest(event.position);
            inside = hit && IsWithin(*hit->object, pressed->gameObject());
        }
        pressed->OnPointerUp(inside);
    }
    held_.erase(found);
    return true;
}

bool UiPointerRouter::IsOver(glm::vec2 position) const {
    return system_.HitTest(position).has_value();
}

}  // namespace platform::ui
