#pragma once
// One frame as the GPU will draw it, built on the CPU: every visible primitive sorted into one
// batch per shape and material, the particles as camera-facing sprites, the camera and the
// light. The backend uploads each batch's instances and draws it with one call.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/OverlayPass.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/render/RenderSettings.h"

namespace platform {

// One primitive as the vertex stage reads it.
struct MeshInstance {
    glm::mat4 model{1.0f};  // the object's world matrix moved to the shape's centre
    glm::vec4 size{1.0f};   // the shape's extents (w unused)
    glm::vec4 color{1.0f};
};

// Lit primitives whose colour is not opaque are blended over the scene, so they are a batch of
// their own.
enum class BatchBlend { Opaque, Blended };

struct MeshBatch {
    PrimitiveShape shape = PrimitiveShape::Box;
    RenderMaterial material = RenderMaterial::Lit;
    BatchBlend blend = BatchBlend::Opaque;
    std::vector<MeshInstance> instances;
    std::vector<float> tops;  // per instance: the world height of its top, for the draw order
};

struct ParticleInstance {
    glm::vec4 positionAndSize{0.0f};  // world position, then the sprite's width in world units
    glm::vec4 color{1.0f};
};

struct RenderFrame {
    static constexpr size_t kBatchCount =
        static_cast<size_t>(kPrimitiveShapeCount) * kRenderMaterialCount * 2;

    FrameView view;
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    LightSettings light;
    double time = 0;         // unscaled seconds: the lava and flames move while the game is slowed
    bool drawScene = false;  // false while the main camera is off or missing

    std::array<MeshBatch, kBatchCount> batches;
    std::vector<ParticleInstance> additiveParticles;
    std::vector<ParticleInstance> blendedParticles;

    size_t visibleRenderers = 0;
    size_t culledRenderers = 0;

    static constexpr size_t BatchIndex(PrimitiveShape shape, RenderMaterial material,
                                       BatchBlend blend) {
        return (static_cast<size_t>(shape) * kRenderMaterialCount + static_cast<size_t>(material)) *
                   2 +
               static_cast<size_t>(blend);
    }
    // Draw calls of the scene itself (non-empty batches and particle sets).
    size_t SceneDrawCalls() const;
    // Puts each opaque batch's instances highest top first. Seen from above, what stands higher
    // covers what lies lower, so the ground is drawn after the props on it and the rasteriser
    // skips its hidden pixels instead of shading them twice.
    void SortOpaqueBatches();

private:
    // Reused from frame to frame so sorting allocates nothing once the resort has been seen.
    std::vector<uint64_t> sortKeys_;
    std::vector<MeshInstance> sortedInstances_;
};

}  // namespace platform
