/*
 * Moves a content rectangle inside a view, first under the pointer's drags and afterwards by
 * itself in LateUpdate. The drag calls build up a shared velocity, and LateUpdate spends it while
 * `dragging_` is false. Both measure the edge with Overshoot and write the result to the content's
 * anchored position, so the next call measures from there.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void ScrollRect::Configure(FieldReader& fields) {
    fields.Reference("content", content_);
    fields.Field("horizontal", horizontal_);
    fields.Field("vertical", vertical_);
    fields.Field("inertia", inertia_);
    fields.Field("decelerationRate", decelerationRate_);
    fields.Field("elasticity", elasticity_);
    // LateUpdate depends on these ranges: it divides by the elasticity, and a rate below 1 makes
    // the speed shrink with time.
    if (decelerationRate_ < 0 || decelerationRate_ >= 1 || elasticity_ <= 0) {
        fields.Fail("decelerationRate",
                    "decelerationRate must be in [0, 1) and elasticity positive");
    }
}

glm::vec2 ScrollRect::Apply(glm::vec2 delta) const {
    return {horizontal_ ? delta.x : 0.0f, vertical_ ? delta.y : 0.0f};
}

// The sign tells the side: positive when the content starts after the view does, negative when it
// ends too early. In a view from 0 to 100, content 300 long placed at -220 ends at 80 and gives
// -20; subtracting that brings it back to the edge.
glm::vec2 ScrollRect::Overshoot() const {
    const auto* view = gameObject().GetComponent<RectTransform>();
    if (content_ == nullptr || view == nullptr) {
        return glm::vec2(0.0f);
    }
    // Both rectangles in the view's space: the content's own rectangle moved by its placement.
    const Rect own = view->rect();
    const Rect placed = content_->Place(own);
    glm::vec2 overshoot(0.0f);
    auto axis = [](float start, float size, float viewStart, float viewSize) {
        if (size <= viewSize) {
            return start - viewStart;  // short content rests at the start
        }
        if (start > viewStart) {
            return start - viewStart;
        }
        const float end = start + size, viewEnd = viewStart + viewSize;
        return end < viewEnd ? end - viewEnd : 0.0f;
    };
    overshoot.x = horizontal_ ? axis(placed.x, placed.width, own.x, own.width) : 0.0f;
    overshoot.y = vertical_ ? axis(placed.y, placed.height, own.y, own.height) : 0.0f;
    return overshoot;
}

void ScrollRect::OnBeginDrag() {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(glm::vec2 delta, float seconds) {
    if (content_ == nullptr) {
        return;
    }
    glm::vec2 move = Apply(delta);
    // Past an edge the content follows the finger less and less.
    const glm::vec2 over = Overshoot();
    for (int axis = 0; axis < 2; ++axis) {
        // Only a move that leads further out is damped; the way back keeps its full length. At 200
        // units past the edge the factor is 1 / (1 + 1), half the finger's move.
        if (over[axis] != 0.0f && (over[axis] > 0) == (move[axis] > 0)) {
            move[axis] *= 1.0f / (1.0f + std::fabs(over[axis]) / 200.0f);
        }
    }
    content_->SetAnchoredPosition(content_->anchoredPosition() + move);
    if (seconds > 0) {
        velocity_ = glm::mix(velocity_, move / seconds, 0.5f);
    }
}

void ScrollRect::OnEndDrag() {
    dragging_ = false;
    if (!inertia_) {
        velocity_ = glm::vec2(0.0f);
    }
}

void ScrollRect::LateUpdate() {
    if (dragging_ || content_ == nullptr) {
        return;
    }
    const float dt = engine().time().unscaledDeltaTime;
    if (dt <= 0) {
        return;
    }
    glm::vec2 position = content_->anchoredPosition();
    const glm::vec2 over = Overshoot();
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] != 0.0f) {
            // Spring back over about `elasticity` seconds; inertia stops at the edge.
            const float pull = std::min(1.0f, dt / elasticity_);
            // With 30 units over, dt 0.02 and elasticity 0.1, pull is 0.2 and the content moves 6.
            // Once under half a unit would remain, the rest is taken at once, since a share of the
            // remainder alone would never reach zero.
            position[axis] -= over[axis] * pull;
            if (std::fabs(over[axis] * (1.0f - pull)) < 0.5f) {
                position[axis] -= over[axis] * (1.0f - pull);
            }
            velocity_[axis] = 0.0f;
        } else if (velocity_[axis] != 0.0f) {
            // Raising the rate to dt makes the decay independent of the frame rate: two frames of
            // 0.01 slow it as much as one of 0.02.
            velocity_[axis] *= std::pow(decelerationRate_, dt);
            if (std::fabs(velocity_[axis]) < 1.0f) {
                velocity_[axis] = 0.0f;
            }
            position[axis] += velocity_[axis] * dt;
        }
    }
    content_->SetAnchoredPosition(position);
}

}  // namespace platform::ui
