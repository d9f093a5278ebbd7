#pragma once
// The OpenGL side of the renderer: every primitive mesh in GPU buffers once, each frame's
// batches drawn instanced (one call per shape and material), then the particles, then the
// overlay passes, then the swap. Multisampling only on hardware renderers: the software
// rasteriser pays for it several times over.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/GlShaders.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderWorld.h"

namespace platform {

class Engine;
class SdlWindow;

class GlRenderer final : public IRenderBackend {
public:
    // On failure `error` says what is missing; the renderer must not be used then.
    GlRenderer(Engine& engine, SdlWindow& window, std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Submit then Present.
    void Render(const RenderFrame& frame) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    // Issues the frame's GL commands into the back buffer.
    void Submit(const RenderFrame& frame);
    // Shows the back buffer; waits for the GPU (or the software rasteriser) to finish it.
    void Present();

    bool softwareRasteriser() const { return software_; }
    // GPU calls of the last frame: scene batches, particle sets and the resolve.
    size_t lastDrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        int indexCount = 0;
        int deform = 0;
    };

    void CreateMeshes();
    void CreateParticleQuad();
    void CreateLavaTexture();
    void EnsureTarget(int width, int height);
    void DrawBatches(const RenderFrame& frame, bool (*selects)(const MeshBatch&));
    void DrawParticles(const RenderFrame& frame, const std::vector<ParticleInstance>& particles,
                       bool additive);
    void UploadInstances(const RenderFrame& frame);
    void UseMeshProgram(const gl::MeshProgram& program, const RenderFrame& frame);

    Engine& engine_;
    SdlWindow& window_;
    std::array<gl::MeshProgram, kRenderMaterialCount> meshPrograms_{};
    gl::ParticleProgram particleProgram_;
    std::array<GpuMesh, kPrimitiveShapeCount> meshes_{};
    unsigned lavaTexture_ = 0;
    unsigned instanceBuffer_ = 0;
    std::vector<MeshInstance> staging_;
    std::array<size_t, RenderFrame::kBatchCount> batchOffsets_{};
    unsigned particleVao_ = 0;
    unsigned particleQuad_ = 0;
    unsigned particleBuffer_ = 0;
    size_t particleCapacity_ = 0;
    bool software_ = false;
    // The multisampled target of hardware renderers, resolved into the window at the end.
    unsigned msaaFramebuffer_ = 0;
    unsigned msaaColor_ = 0;
    unsigned msaaDepth_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    const RenderFrame* lastFrame_ = nullptr;
    size_t drawCalls_ = 0;
};

}  // namespace platform
