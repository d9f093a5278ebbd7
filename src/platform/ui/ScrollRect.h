#pragma once
// A scroll view: its `content` moves under the finger inside the view's rectangle, carries on
// with inertia when let go, and springs back when dragged past an edge. Put a RectMask on the
// same object to clip the content to the view.
//
//   {"type": "ScrollRect", "content": "list", "horizontal": false, "vertical": true}

#include <glm/vec2.hpp>

#include "platform/ui/UiComponent.h"

namespace platform::ui {

class RectTransform;

class ScrollRect final : public UiComponent {
public:
    void Configure(FieldReader& fields) override;

    RectTransform* content() const { return content_; }
    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // The pointer router's side; deltas in canvas units.
    void OnBeginDrag();
    void OnDrag(glm::vec2 delta, float seconds);
    void OnEndDrag();

    // How far the content is past the allowed range (zero when inside it).
    glm::vec2 Overshoot() const;

protected:
    void LateUpdate() override;

private:
    glm::vec2 Apply(glm::vec2 delta) const;

    RectTransform* content_ = nullptr;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;  // of the speed left after one second
    float elasticity_ = 0.1f;          // seconds to spring back
    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
};

}  // namespace platform::ui
