/*
 * Draws a RenderFrame with OpenGL and can save the last one as a PNG. The constructor builds
 * programs, meshes and textures; Submit then picks the target, uploads the instances of all
 * batches into one buffer and runs the passes over it, each pass choosing its batches through a
 * predicate. The passes share GL state such as blending, depth writes and culling, which Submit
 * sets between them, so their order matters. All of it needs the GL context to be current, and
 * Screenshot reuses the frame that Submit remembered.
 */
#include "platform/desktop/GlRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/codec/Png.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/log/Log.h"
#include "platform/render/LavaTexture.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/store/AtomicFile.h"
#include "platform/time/Engine.h"

namespace platform {
namespace {

// The constructor's log message spells out this number, so change both together.
constexpr int kMsaaSamples = 4;

// Searches for a known name anywhere in the driver's renderer string, with case significant.
bool IsSoftware(std::string_view renderer) {
    for (const std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software"}) {
        if (renderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Props first and the ground last: the shapes that are mostly props, then boxes (props and the
// ground), then planes and the lava, the lowest of all. Lower things drawn later are hidden where
// something already stands, and the rasteriser skips those pixels.
constexpr std::array<PrimitiveShape, kPrimitiveShapeCount> kShapeOrder = {
    PrimitiveShape::Cylinder, PrimitiveShape::Sphere, PrimitiveShape::Cone,
    PrimitiveShape::Capsule,  PrimitiveShape::Torus,  PrimitiveShape::Wedge,
    PrimitiveShape::Prism,    PrimitiveShape::Dome,   PrimitiveShape::Rock,
    PrimitiveShape::Box,      PrimitiveShape::Plane};

// Computed at compile time. The material is the outermost loop, so batches that share a program
// are neighbours and DrawBatches switches programs rarely. The loops write 5 * 11 * 2 = 110
// entries. An entry left unwritten would stay 0 and repeat batch 0, so a new material or shape has
// to be added to these lists too.
constexpr std::array<size_t, RenderFrame::kBatchCount> BatchOrder() {
    std::array<size_t, RenderFrame::kBatchCount> order{};
    size_t next = 0;
    for (const RenderMaterial material :
         {RenderMaterial::Lit, RenderMaterial::Unlit, RenderMaterial::Glow, RenderMaterial::Shadow,
          RenderMaterial::Lava}) {
        for (const PrimitiveShape shape : kShapeOrder) {
            for (const BatchBlend blend : {BatchBlend::Opaque, BatchBlend::Blended}) {
                order[next++] = RenderFrame::BatchIndex(shape, material, blend);
            }
        }
    }
    return order;
}
constexpr std::array<size_t, RenderFrame::kBatchCount> kBatchOrder = BatchOrder();

bool IsOpaque(const MeshBatch& batch) {
    return batch.blend == BatchBlend::Opaque;
}
bool IsShadow(const MeshBatch& batch) {
    return batch.material == RenderMaterial::Shadow;
}
// Leaves out Shadow and Glow because each has a pass of its own with different GL state; without
// the exclusion a blended batch of either would be drawn twice.
bool IsBlendedSurface(const MeshBatch& batch) {
    return batch.blend == BatchBlend::Blended && batch.material != RenderMaterial::Shadow &&
           batch.material != RenderMaterial::Glow;
}
bool IsGlow(const MeshBatch& batch) {
    return batch.material == RenderMaterial::Glow;
}

// Describes one attribute that advances per instance instead of per vertex. GL records it in the
// bound vertex array together with the buffer bound to GL_ARRAY_BUFFER at this moment, so both
// have to be bound before the call. The offset is in bytes from the start of that buffer, passed
// as a pointer because the GL call demands one.
void InstanceAttribute(GLuint slot, GLint components, size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(slot, 1);
}

}  // namespace

// Stops at the first program that fails to build, leaving the buffers, meshes and textures
// uncreated and the reason in error. The caller learns of the failure from error alone, since
// nothing is thrown here.
GlRenderer::GlRenderer(Engine& engine, SdlWindow& window, std::string& error)
    : engine_(engine), window_(window) {
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A driver that reports no name counts as software, which selects the plainer path without a
    // multisampled target.
    software_ = rendererName == nullptr || IsSoftware(rendererName);
    for (int material = 0; material < kRenderMaterialCount; ++material) {
        if (!gl::BuildMeshProgram(meshPrograms_[static_cast<size_t>(material)], material, error)) {
            return;
        }
    }
    if (!gl::BuildParticleProgram(particleProgram_, error)) {
        return;
    }
    glGenBuffers(1, &instanceBuffer_);
    CreateMeshes();
    CreateParticleQuad();
    CreateLavaTexture();
    log::Info("Renderer: {} rasteriser, {}", software_ ? "software" : "hardware",
              software_ ? "no multisampling" : "4x multisampling");
}

// Also runs after a constructor that returned early or on a software renderer without a
// multisampled target: GL ignores deletion of the name 0, so objects that were not created need no
// check.
GlRenderer::~GlRenderer() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &lavaTexture_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleQuad_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteFramebuffers(1, &msaaFramebuffer_);
    glDeleteRenderbuffers(1, &msaaColor_);
    glDeleteRenderbuffers(1, &msaaDepth_);
    for (const gl::MeshProgram& program : meshPrograms_) {
        glDeleteProgram(program.id);
    }
    glDeleteProgram(particleProgram_.id);
}

// Gives each shape its own vertex array with the per-vertex attributes in slots 0 to 2. Slots 3 to
// 8 carry instance data and are set in DrawBatches, because their offsets change from batch to
// batch.
void GlRenderer::CreateMeshes() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
        const PrimitiveMesh& source = MeshOf(static_cast<PrimitiveShape>(i));
        GpuMesh& mesh = meshes_[static_cast<size_t>(i)];
        mesh.indexCount = static_cast<int>(source.indices.size());
        mesh.deform = static_cast<int>(source.deform);
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source.vertices.size() * sizeof(MeshVertex)),
                     source.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.indices);
        // The vertex array remembers this binding, which is why the draw call can pass a null
        // index pointer. It has to happen while mesh.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        // The indices are 16-bit, matching GL_UNSIGNED_SHORT in DrawBatches, so a mesh can address
        // at most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source.indices.size() * sizeof(uint16_t)),
                     source.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, aux)));
    }
    glBindVertexArray(0);
}

// One unit square centred on the origin, its corners listed in the order a triangle fan needs, is
// shared by all particles. Slot 0 holds the corner; slots 1 and 2 advance once per particle.
void GlRenderer::CreateParticleQuad() {
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particleBuffer_);
    // This buffer has no storage yet. The attributes refer to the buffer by name, so DrawParticles
    // can give it new storage each time without describing them again.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    InstanceAttribute(1, 4, offsetof(ParticleInstance, positionAndSize), stride);
    InstanceAttribute(2, 4, offsetof(ParticleInstance, color), stride);
    glBindVertexArray(0);
}

void GlRenderer::CreateLavaTexture() {
    constexpr int kSize = 256;
    const std::vector<uint8_t> texels = BuildLavaTexture(kSize);
    glGenTextures(1, &lavaTexture_);
    glBindTexture(GL_TEXTURE_2D, lavaTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // The texture has a single level, and GL's default minifying filter expects mipmaps; without
    // this line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Makes the multisampled target match the window and does nothing when it already does, or on the
// software path. On a change of size the GL names are kept and just their storage is replaced.
void GlRenderer::EnsureTarget(int width, int height) {
    if (software_ || (width == targetWidth_ && height == targetHeight_ && msaaFramebuffer_ != 0)) {
        return;
    }
    targetWidth_ = width;
    targetHeight_ = height;
    if (msaaFramebuffer_ == 0) {
        glGenFramebuffers(1, &msaaFramebuffer_);
        glGenRenderbuffers(1, &msaaColor_);
        glGenRenderbuffers(1, &msaaDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kMsaaSamples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kMsaaSamples, GL_DEPTH24_STENCIL8, width,
                                     height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::Warning("No multisampled target on this driver; drawing without it");
        // From here on the renderer takes the software path: Submit draws straight into the
        // window, later calls return at once, and softwareRasteriser() reports true even on
        // hardware.
        software_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render(const RenderFrame& frame) {
    Submit(frame);
    Present();
}

void GlRenderer::Present() {
    window_.Swap();
}

// The order of one frame's drawing, and why:
void GlRenderer::Submit(const RenderFrame& frame) {
    // Keeps a pointer, not a copy, so the frame must stay alive for as long as Screenshot may be
    // called, or until another frame is submitted.
    lastFrame_ = &frame;
    drawCalls_ = 0;
    const glm::ivec2 size = window_.drawableSize();
    EnsureTarget(size.x, size.y);
    // Read after EnsureTarget, which may just have set software_. Framebuffer 0 is the window
    // itself.
    glBindFramebuffer(GL_FRAMEBUFFER, software_ ? 0 : msaaFramebuffer_);
    glViewport(0, 0, size.x, size.y);
    // The resort's own backdrop behind everything; depth cleared for the scene and overlays.
    const glm::vec4& clear = frame.light.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the depth mask, so with depth writes off the old depth values would survive
    // the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (frame.drawScene) {
        // Has to come before the first DrawBatches, which reads both the buffer and batchOffsets_.
        UploadInstances(frame);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes wind counter-clockwise in the world's left-handed axes, which the screen sees
        // clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        // Opaque surfaces first: they fill the depth buffer that everything after tests against.
        DrawBatches(frame, &IsOpaque);
        // From here surfaces are still tested against the opaque depth but leave none of their
        // own, so see-through things do not cut holes into one another.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blob shadows darken the ground they lie on, nudged towards the camera so they never
        // flicker into it.
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the depth towards the viewer: the first scales with the slope of
        // the polygon, the second is a constant number of the smallest depth steps.
        glPolygonOffset(-1.0f, -4.0f);
        DrawBatches(frame, &IsShadow);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // See-through surfaces over the opaque scene (outlines of plots, glass).
        DrawBatches(frame, &IsBlendedSurface);
        // Light added last: halos and flames (their near side only), then the particles.
        glBlendFunc(GL_ONE, GL_ONE);
        DrawBatches(frame, &IsGlow);
        // Particle quads are drawn whichever way their corners wind on screen.
        glDisable(GL_CULL_FACE);
        // Still uses the GL_ONE, GL_ONE blending set for the glow; the flag itself just informs
        // the shader.
        DrawParticles(frame, frame.additiveParticles, true);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawParticles(frame, frame.blendedParticles, false);
        // Undoes the scene's state, so the overlay passes start with depth writes on and with
        // blending and the depth test off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    }
    // The interface and world-space texts, with the scene's depth still bound.
    if (const RenderWorld* world = engine_.FindFacility<RenderWorld>()) {
        // A copy, because the frame is const and the drawable size is known here. Without a
        // RenderWorld no overlays are drawn.
        FrameView view = frame.view;
        view.framebufferWidth = size.x;
        view.framebufferHeight = size.y;
        for (OverlayPass* pass : world->overlayPasses()) {
            pass->Draw(view);
        }
    }
    // Hardware renderers resolve their multisampled target into the window.
    if (!software_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and destination have the same size because GL does not stretch while resolving
        // samples. Depth is not copied, as nothing after this needs it.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ++drawCalls_;
    }
}

// Every batch's instances in one buffer, uploaded once a frame; each draw reads its own range.
void GlRenderer::UploadInstances(const RenderFrame& frame) {
    staging_.clear();
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        // The offset is in bytes and is stored for empty batches too. With 3, 0 and 2 instances
        // the first three batches start at 0, 3 and 3 times sizeof(MeshInstance).
        batchOffsets_[i] = staging_.size() * sizeof(MeshInstance);
        staging_.insert(staging_.end(), frame.batches[i].instances.begin(),
                        frame.batches[i].instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(MeshInstance)),
                 staging_.data(), GL_STREAM_DRAW);
}

// Uniforms belong to the program in use, so glUseProgram comes first and every switch sends the
// frame's values again.
void GlRenderer::UseMeshProgram(const gl::MeshProgram& program, const RenderFrame& frame) {
    glUseProgram(program.id);
    const glm::mat4 viewProjection = frame.view.projection * frame.view.view;
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 toward = -frame.light.sunDirection;
    glUniform3fv(program.sunToward, 1, glm::value_ptr(toward));
    const glm::vec3 sun = frame.light.sunColor * frame.light.sunIntensity;
    glUniform3fv(program.sunColor, 1, glm::value_ptr(sun));
    const glm::vec3 sky = frame.light.skyColor * frame.light.ambientIntensity;
    glUniform3fv(program.skyColor, 1, glm::value_ptr(sky));
    const glm::vec3 ground = frame.light.groundColor * frame.light.ambientIntensity;
    glUniform3fv(program.groundColor, 1, glm::value_ptr(ground));
    glUniform3fv(program.cameraForward, 1, glm::value_ptr(frame.cameraForward));
    // Wrapped while still a double, because a float loses fine steps as it grows: 12345.5 becomes
    // 2345.5. The shader's clock therefore jumps back to 0 every 10000 units.
    glUniform1f(program.time, static_cast<float>(std::fmod(frame.time, 10000.0)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lavaTexture_);
    glUniform1i(program.lava, 0);
}

// Walks kBatchOrder and draws the non-empty batches that selects accepts, one instanced call each.
// The caller sets blending, culling and depth state beforehand.
void GlRenderer::DrawBatches(const RenderFrame& frame, bool (*selects)(const MeshBatch&)) {
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // Starts as null in each call, so the first batch drawn sets its program again, whatever was
    // in use before.
    const gl::MeshProgram* current = nullptr;
    for (const size_t index : kBatchOrder) {
        const MeshBatch& batch = frame.batches[index];
        if (batch.instances.empty() || !selects(batch)) {
            continue;
        }
        const gl::MeshProgram& program = meshPrograms_[static_cast<size_t>(batch.material)];
        if (current != &program) {
            UseMeshProgram(program, frame);
            current = &program;
        }
        const GpuMesh& mesh = meshes_[static_cast<size_t>(batch.shape)];
        glBindVertexArray(mesh.vao);
        // Batches of the same shape share a vertex array, so the instance attributes are pointed
        // at this batch's own range before each draw. The buffer has to be bound for that.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = batchOffsets_[index];
        // An attribute holds at most four floats, so the matrix takes slots 3 to 6, one per
        // column: column 2 goes to slot 5, 32 bytes into the matrix.
        for (GLuint column = 0; column < 4; ++column) {
            InstanceAttribute(3 + column, 4,
                              base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4),
                              stride);
        }
        InstanceAttribute(7, 4, base + offsetof(MeshInstance, size), stride);
        InstanceAttribute(8, 4, base + offsetof(MeshInstance, color), stride);
        // Depends on the mesh, not the program, so it is set for each draw and not in
        // UseMeshProgram.
        glUniform1i(program.deform, mesh.deform);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawParticles(const RenderFrame& frame,
                               const std::vector<ParticleInstance>& particles, bool additive) {
    if (particles.empty()) {
        return;
    }
    glUseProgram(particleProgram_.id);
    const glm::mat4 viewProjection = frame.view.projection * frame.view.view;
    glUniformMatrix4fv(particleProgram_.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(particleProgram_.cameraRight, 1, glm::value_ptr(frame.cameraRight));
    glUniform3fv(particleProgram_.cameraUp, 1, glm::value_ptr(frame.cameraUp));
    glUniform1i(particleProgram_.additive, additive ? 1 : 0);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const size_t bytes = particles.size() * sizeof(ParticleInstance);
    if (bytes > particleCapacity_) {
        // At least doubles, so a slowly growing count does not change the size every frame: with
        // 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. It does not shrink
        // again.
        particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
    }
    // Asking for new storage with no data lets the driver keep the old contents for draws still
    // waiting. The two particle sets of a frame share this buffer, so the second must not disturb
    // the first.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particles.data());
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(particles.size()));
    glBindVertexArray(0);
    ++drawCalls_;
}

// Returns false with a reason in error when nothing has been drawn, when encoding fails or when
// the write does. It draws the frame again because the back buffer's contents are undefined after
// a swap.
bool GlRenderer::Screenshot(const std::string& path, std::string& error) {
    if (lastFrame_ == nullptr) {
        error = "no frame has been drawn yet";
        return false;
    }
    // Draw the last frame again into the back buffer and read it before anything swaps.
    Submit(*lastFrame_);
    const glm::ivec2 size = window_.drawableSize();
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    // Submit has already resolved any multisampled target into the window, so this one read serves
    // both paths.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are then packed without padding, which the copy below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run from the bottom; the file's from the top.
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y) {
        // With a height of 3, output row 0 takes GL's row 2, row 1 stays in place and row 2 takes
        // row 0.
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    pixels.data() + static_cast<size_t>(size.y - 1 - y) * row, row);
    }
    for (size_t i = 3; i < flipped.size(); i += 4) {
        flipped[i] = 255;  // the window has no transparency
    }
    const std::string png = EncodePng(size.x, size.y, flipped);
    if (png.empty()) {
        error = "the frame could not be encoded as PNG";
        return false;
    }
    return AtomicFile::WriteAtomically(path, png, &error);
}

}  // namespace platform
