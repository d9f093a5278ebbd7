#pragma once
// Turns the render world into a RenderFrame: the main camera's view, the visible primitives in
// their batches (culled against the camera's frustum) and the live particles. Runs on the CPU
// with no GPU at hand, so tests and benchmarks see exactly what the window would be given.

#include <glm/vec2.hpp>

#include "platform/render/RenderFrame.h"

namespace platform {

class Camera;
class Engine;
class ParticleSystem;
class RenderWorld;
class Frustum;

class FrameBuilder {
public:
    // Reuses the frame's storage; screen is the size input uses, framebuffer the drawable size.
    static void Build(Engine& engine, const RenderWorld& world, RenderFrame& frame,
                      glm::ivec2 framebufferSize);

private:
    static void AddPrimitives(const RenderWorld& world, const Frustum& frustum, RenderFrame& frame);
    static void AddParticles(const ParticleSystem& system, const Frustum& frustum,
                             RenderFrame& frame);
};

}  // namespace platform
