#pragma once
// Base of every component that draws something. Headless runs keep its state and draw nothing;
// switching it off (enabled = false) hides what it draws.

#include "platform/physics/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

class Renderer : public Component {
public:
    // The world-space box around what it draws, for culling and visibility tests; a renderer
    // that knows no extent is a point at its object.
    virtual Bounds WorldBounds() const;

private:
    friend class RenderWorld;
    int renderSlot_ = -1;  // position in the render world's list while registered
};

inline Bounds Renderer::WorldBounds() const {
    return Bounds{transform().position(), glm::vec3(0.0f)};
}

}  // namespace platform
