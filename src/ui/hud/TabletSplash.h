#pragma once
// The loading screen's backdrop picture: "splash_tablet" on screens wider than 0.6 of their
// height, "splash" otherwise, always sized to cover its parent with the picture's own aspect
// (the overflow is cut by the screen's edges, never stretched).

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

namespace Brimvale::UI {

class TabletSplash final : public platform::Component {
public:
    static constexpr float kTabletAspect = 0.6f;

    // The size that covers `parent` with a picture of `aspect` (width / height).
    static glm::vec2 EnvelopeSize(glm::vec2 parent, float aspect);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Fit();

    platform::ui::Image* image_ = nullptr;
    platform::ui::RectTransform* rect_ = nullptr;
};

}  // namespace Brimvale::UI
