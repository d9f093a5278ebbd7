#pragma once
// Draws the interface's draw list after the 3D scene: world canvases depth-tested against the
// scene's depth buffer (without writing it), then the screen canvases over everything. One
// shader samples the sprite sheet or the font's distance fields per quad, so the whole
// interface is at most two draw calls. Needs a current OpenGL 3.3 core context.
//
// Registering: the renderer runs it as one of its overlay passes; it switches the toolkit's
// vertex building on for as long as it lives.

#include <cstdint>
#include <vector>

#include "platform/render/OverlayPass.h"

namespace platform::ui {
class UiSystem;
}

namespace platform {

class UiOverlayPass final : public OverlayPass {
public:
    // `sprites`: the sprite sheet already painted (SpriteSheet::Paint), as a start-up that
    // paints it meanwhile hands it over; painted here when empty. The font atlas is built here
    // unless it was already.
    explicit UiOverlayPass(ui::UiSystem& system, std::vector<uint8_t> sprites = {});
    ~UiOverlayPass() override;
    UiOverlayPass(const UiOverlayPass&) = delete;
    UiOverlayPass& operator=(const UiOverlayPass&) = delete;

    void Draw(const FrameView& frame) override;
    // Draw calls of the last Draw.
    int drawCalls() const { return drawCalls_; }

private:
    void Upload();

    ui::UiSystem& system_;
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned spriteTexture_ = 0;
    unsigned glyphTexture_ = 0;
    int matrixLocation_ = -1;
    uint64_t uploadedRevision_ = 0;
    size_t quadCapacity_ = 0;
    int drawCalls_ = 0;
};

}  // namespace platform
