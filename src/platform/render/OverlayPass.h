#pragma once
// A GPU pass drawn after the 3D scene in the same frame, with the scene's depth buffer still
// bound so world-space interface can be depth-tested against it. Implementations live beside
// the renderer's backend; game code never sees them.

#include <glm/mat4x4.hpp>

namespace platform {

struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    int framebufferWidth = 0;  // drawable pixels
    int framebufferHeight = 0;
    int screenWidth = 0;  // the coordinates input and `Screen` use
    int screenHeight = 0;
};

class OverlayPass {
public:
    virtual ~OverlayPass() = default;
    virtual void Draw(const FrameView& frame) = 0;
};

}  // namespace platform
