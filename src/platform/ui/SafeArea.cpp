/*
 * Converts the screen's insets to anchor fractions on the element's RectTransform, whose setters
 * request layout only when a value changes, so repeated refreshes cost little.
 */
#include "platform/ui/SafeArea.h"

#include "platform/display/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void SafeArea::Fit(RectTransform& rect, float width, float height, float left, float top,
                   float right) {
    // On a 1000 by 2000 screen, insets of 50 left, 100 top and 50 right give anchors (0.05, 0.05)
    // to (0.95, 1).
    rect.SetAnchors({left / width, top / height}, {(width - right) / width, 1.0f});
}

void SafeArea::Update() {
    if (engine().time().frameCount % 30 == 0) {
        Refresh();
    }
}

void SafeArea::Refresh() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Screen& screen = engine().Facility<Screen>();
    const SafeAreaInsets& insets = screen.safeArea();
    Fit(*rect, static_cast<float>(screen.width()), static_cast<float>(screen.height()), insets.left,
        insets.top, insets.right);
}

}  // namespace platform::ui
