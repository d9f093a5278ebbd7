/*
 * Chooses the backdrop picture by the screen's aspect and sizes it to cover the parent rectangle.
 * Fit does both and runs at start and in every late update, so a resize is picked up in the same
 * frame.
 */
#include "ui/hud/TabletSplash.h"

#include "platform/display/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteSheet.h"

namespace Brimvale::UI {

glm::vec2 TabletSplash::EnvelopeSize(glm::vec2 parent, float aspect) {
    // An empty parent or an aspect of zero would lead to a division by zero below, so the parent's
    // size is returned as it is.
    if (parent.x <= 0.0f || parent.y <= 0.0f || aspect <= 0.0f) {
        return parent;
    }
    // For an aspect of 0.5, a 1000 x 1000 parent is the wider shape and gives 1000 x 2000, while a
    // 400 x 1000 parent gives 500 x 1000.
    return parent.x / parent.y > aspect ? glm::vec2(parent.x, parent.x / aspect)
                                        : glm::vec2(parent.y * aspect, parent.y);
}

void TabletSplash::Start() {
    image_ = gameObject().GetComponent<platform::ui::Image>();
    rect_ = gameObject().GetComponent<platform::ui::RectTransform>();
    Fit();
}

// The window may be resized while the loading screen shows.
void TabletSplash::LateUpdate() {
    Fit();
}

void TabletSplash::Fit() {
    if (image_ == nullptr || rect_ == nullptr) {
        return;
    }
    const auto& screen = engine().Facility<platform::Screen>();
    const char* picture = screen.aspect() > kTabletAspect ? "splash_tablet" : "splash";
    if (image_->spriteName() != picture) {
        image_->SetSprite(picture);
    }
    const platform::Transform* parent = transform().parent();
    const auto* parentRect = parent != nullptr
                                 ? parent->gameObject().GetComponent<platform::ui::RectTransform>()
                                 : nullptr;
    // Read after the possible change of picture, so the aspect belongs to the one now set. Without
    // a sprite the size is left alone until a later frame.
    const platform::ui::Sprite* sprite = image_->sprite();
    if (parentRect == nullptr || sprite == nullptr) {
        return;
    }
    const platform::ui::Rect& area = parentRect->rect();
    rect_->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect_->SetSizeDelta(EnvelopeSize({area.width, area.height}, sprite->aspect()));
}

}  // namespace Brimvale::UI
