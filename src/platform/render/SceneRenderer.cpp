/*
 * Connects a backend to the engine for as long as this object lives, and on each tick builds one
 * frame and has the backend draw it.
 */
#include "platform/render/SceneRenderer.h"

#include <cmath>

#include "platform/display/Screen.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderWorld.h"

namespace platform {

SceneRenderer::SceneRenderer(Engine& engine, IRenderBackend& backend)
    : engine_(engine), backend_(backend) {
    engine_.Facility<RenderWorld>().SetBackend(&backend_);
    engine_.AddSystem(FramePhase::Render, *this);
}

SceneRenderer::~SceneRenderer() {
    // Leaves the engine's systems first, then clears the backend pointer that the constructor set.
    engine_.RemoveSystem(*this);
    if (RenderWorld* world = engine_.FindFacility<RenderWorld>()) {
        world->SetBackend(nullptr);
    }
}

void SceneRenderer::Tick(const FrameTime&) {
    const Screen& screen = engine_.Facility<Screen>();
    // Screen units become whole framebuffer pixels, rounded to nearest: a width of 1001 at ratio
    // 1.5 gives 1502.
    const glm::ivec2 framebuffer(
        static_cast<int>(std::lround(static_cast<float>(screen.width()) * screen.pixelRatio())),
        static_cast<int>(std::lround(static_cast<float>(screen.height()) * screen.pixelRatio())));
    FrameBuilder::Build(engine_, engine_.Facility<RenderWorld>(), frame_, framebuffer);
    backend_.Render(frame_);
}

}  // namespace platform
