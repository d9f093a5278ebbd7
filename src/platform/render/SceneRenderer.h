#pragma once
// The renderer's place in the engine's frame: a Render-phase system that builds the frame from
// the render world and hands it to the window's backend. Only the desktop creates one; headless
// runs keep every renderer's state and never build a frame.

#include "platform/render/RenderFrame.h"
#include "platform/time/Engine.h"

namespace platform {

class IRenderBackend;

class SceneRenderer final : public FrameSystem {
public:
    SceneRenderer(Engine& engine, IRenderBackend& backend);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Tick(const FrameTime& time) override;
    // The frame drawn last (for screenshots, statistics and tests).
    const RenderFrame& lastFrame() const { return frame_; }

private:
    Engine& engine_;
    IRenderBackend& backend_;
    RenderFrame frame_;
};

}  // namespace platform
