#pragma once
// Where an element sits inside its parent: anchors (fractions of the parent's rectangle, (0, 0)
// the top left and (1, 1) the bottom right), a pivot (a fraction of its own rectangle), the
// pivot's offset from the anchors and the size beyond the anchors' span. Scale and rotation
// come from the object's transform, about the pivot, so tweens that punch or turn the
// transform move the element and its children.
//
//   {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
//    "anchoredPosition": [0, -40], "sizeDelta": [-80, 300]}

#include <glm/vec2.hpp>

#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiGeometry.h"

namespace platform::ui {

class RectTransform final : public UiComponent, public AnchoredPositionTarget {
public:
    void Configure(FieldReader& fields) override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const override { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 value) { Set(anchorMin_, value); }
    void SetAnchorMax(glm::vec2 value) { Set(anchorMax_, value); }
    void SetPivot(glm::vec2 value) { Set(pivot_, value); }
    void SetAnchoredPosition(const glm::vec2& value) override { Set(anchoredPosition_, value); }
    void SetSizeDelta(glm::vec2 value) { Set(sizeDelta_, value); }
    // Both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }

    // The rectangle inside `parent` (both in the parent's space).
    Rect Place(const Rect& parent) const;

    // As of the last layout: the element's rectangle in its own space and its bounding box
    // in canvas units.
    const Rect& rect() const { return rect_; }
    Rect CanvasRect() const;
    const Affine2& toCanvas() const { return toCanvas_; }

private:
    friend class UiSystem;
    void Set(glm::vec2& field, glm::vec2 value) {
        if (field != value) {
            field = value;
            MarkDirty(UiDirty::Layout);
        }
    }

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    Rect rect_;
    Affine2 toCanvas_;
};

}  // namespace platform::ui
