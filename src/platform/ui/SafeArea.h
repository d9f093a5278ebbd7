#pragma once
// Keeps its element inside the part of the screen a notch or rounded corners leave free: the
// anchors follow the screen's safe area (checked when created and every 30th frame). The bottom
// edge is never inset: bottom bars sit on the screen's edge.

#include "platform/ui/UiComponent.h"

namespace platform::ui {

class SafeArea final : public UiComponent {
public:
    // Anchors for the screen size and insets, in pixels.
    static void Fit(class RectTransform& rect, float width, float height, float left, float top,
                    float right);

protected:
    void Awake() override { Refresh(); }
    void Update() override;

private:
    void Refresh();
};

}  // namespace platform::ui
