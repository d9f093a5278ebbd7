/*
 * Computes element rectangles from anchors and passes change notices up to the canvas. Setters in
 * the header call MarkDirty when a value differs, which finds the root canvas through the parent
 * chain. Place works purely from its argument and the fields, while CanvasRect relies on the
 * rectangle and transform stored by the last layout.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

Canvas* UiComponent::RootCanvas() const {
    Canvas* root = nullptr;
    // The walk goes on past the first canvas found, so with nested canvases the outermost one
    // wins.
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        if (Canvas* canvas = at->gameObject().GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

void UiComponent::MarkDirty(UiDirty what) const {
    if (!isAttached()) {
        return;  // being configured: the canvas lays it out when it joins
    }
    if (Canvas* canvas = RootCanvas()) {
        canvas->MarkDirty(what);
    }
}

void RectTransform::Configure(FieldReader& fields) {
    fields.Field("anchorMin", anchorMin_);
    fields.Field("anchorMax", anchorMax_);
    fields.Field("pivot", pivot_);
    fields.Field("anchoredPosition", anchoredPosition_);
    fields.Field("sizeDelta", sizeDelta_);
}

// For a 1000 by 800 parent at the origin, anchors (0, 1) to (1, 1), pivot (0.5, 1), position (0,
// -40) and size delta (-80, 300) give size (920, 300), pivot point (500, 760) and rectangle (40,
// 460, 920, 300).
Rect RectTransform::Place(const Rect& parent) const {
    const float left = parent.x + anchorMin_.x * parent.width;
    const float right = parent.x + anchorMax_.x * parent.width;
    const float top = parent.y + anchorMin_.y * parent.height;
    const float bottom = parent.y + anchorMax_.y * parent.height;
    const glm::vec2 size(right - left + sizeDelta_.x, bottom - top + sizeDelta_.y);
    const glm::vec2 pivotAt(left + (right - left) * pivot_.x + anchoredPosition_.x,
                            top + (bottom - top) * pivot_.y + anchoredPosition_.y);
    return {pivotAt.x - pivot_.x * size.x, pivotAt.y - pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
    // All four corners are needed, because under rotation any of them can be an extreme.
    const glm::vec2 corners[4] = {
        toCanvas_.Apply({rect_.x, rect_.y}), toCanvas_.Apply({rect_.xMax(), rect_.y}),
        toCanvas_.Apply({rect_.x, rect_.yMax()}), toCanvas_.Apply({rect_.xMax(), rect_.yMax()})};
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace platform::ui
