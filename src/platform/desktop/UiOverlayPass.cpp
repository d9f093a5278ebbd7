/*
 * Turns the interface's vertices and batches into OpenGL calls. The constructor builds the
 * program, one vertex array with its two buffers and two textures, and only then switches drawing
 * on in the UiSystem. Each Draw starts with Upload, which copies vertices only when the list's
 * revision has changed, and then walks the batches in list order, choosing the matrix and depth
 * test for each. Vertices come four to a quad, and one index pattern built here serves every
 * batch. The GL context must be current in all of this, the destructor included.
 */
#include "platform/desktop/UiOverlayPass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aSampler;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vPosition;
out vec4 vClip;
flat out int vSampler;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vPosition = aPosition.xy;
    vClip = aClip;
    vSampler = int(aSampler + 0.5);
}
)";

// The clip rectangle holds minimum x and y, then maximum x and y, and its edges still draw. Both
// branches write colour already multiplied by alpha, as the blend function in Draw expects: white
// at alpha 0.5 becomes 0.5 in all four channels. The lower bound on the width keeps the two
// smoothstep edges apart where the distance is flat, since equal edges give an undefined result.
constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
in vec2 vPosition;
in vec4 vClip;
flat in int vSampler;
out vec4 fragment;
void main() {
    if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x > vClip.z || vPosition.y > vClip.w) {
        discard;
    }
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vSampler == 0) {
        fragment = texture(uSprites, vUv) * tint;  // the sheet is premultiplied
    } else {
        // The edge of the distance field, antialiased over about a screen pixel at any size.
        float distance = texture(uGlyphs, vUv).r;
        float width = max(fwidth(distance) * 0.75, 1e-4);
        fragment = tint * smoothstep(0.5 - width, 0.5 + width, distance);
    }
}
)";

// The caller owns the returned shader. On failure the log is copied, cut to fit the buffer, and
// the shader deleted before the throw.
unsigned Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the interface shader does not compile: ") + log);
    }
    return shader;
}

// Expects tightly packed rows, one byte a pixel for GL_RED and four for GL_RGBA. The new texture
// stays bound to the active unit.
unsigned Texture(GLenum format, int width, int height, const void* pixels, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default alignment of 4 would make GL expect padding after each single-channel row whose
    // width is not a multiple of four, which would skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // The filter must be set even without mipmaps: GL's default reads mipmap levels, and a texture
    // lacking them would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return texture;
}

}  // namespace

UiOverlayPass::UiOverlayPass(ui::UiSystem& system, std::vector<uint8_t> sprites) : system_(system) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        throw std::runtime_error("the interface shader does not link");
    }
    matrixLocation_ = glGetUniformLocation(program_, "uMatrix");
    // glUniform1i writes to the program in use, so this comes first. Units 0 and 1 must match the
    // bindings in Draw.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uSprites"), 0);
    glUniform1i(glGetUniformLocation(program_, "uGlyphs"), 1);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so it must be bound already. The vertex buffer is
    // recorded differently, by each glVertexAttribPointer call below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    using ui::UiVertex;
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // With a buffer bound, GL reads the pointer argument as a byte offset into it.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // The colour is four bytes scaled to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, sampler)));
    glBindVertexArray(0);

    // The pictures and glyphs are made once; the meshes made before pick up their coordinates.
    if (sprites.empty()) {
        sprites = ui::SpriteSheet::Paint();
    }
    spriteTexture_ =
        Texture(GL_RGBA, ui::SpriteSheet::kWidth, ui::SpriteSheet::kHeight, sprites.data(), true);
    system_.atlas().Build();
    glyphTexture_ = Texture(GL_RED, ui::FontAtlas::kWidth, ui::FontAtlas::kHeight,
                            system_.atlas().pixels().data(), false);
    // Comes last, so a constructor that throws has not switched drawing on.
    system_.SetDrawing(true);
}

// Uses system_, a reference, so the UiSystem must outlive this pass.
UiOverlayPass::~UiOverlayPass() {
    system_.SetDrawing(false);
    glDeleteTextures(1, &spriteTexture_);
    glDeleteTextures(1, &glyphTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void UiOverlayPass::Upload() {
    const ui::UiDrawList& list = system_.drawList();
    if (list.revision == uploadedRevision_) {
        return;
    }
    uploadedRevision_ = list.revision;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the buffer's whole storage, so the list may grow or shrink freely. The attribute
    // pointers name the buffer object and stay valid.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
                 list.vertices.data(), GL_DYNAMIC_DRAW);
    const size_t quads = list.vertices.size() / 4;
    // Capacity at least doubles, so a slowly growing interface seldom rebuilds the indices: from
    // 100, a need for 130 quads gives 200, and a need for 500 gives 500. It never shrinks.
    if (quads > quadCapacity_) {
        // Two triangles a quad, shared by every frame until more quads are needed.
        quadCapacity_ = std::max(quads, quadCapacity_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(quadCapacity_ * 6);
        for (uint32_t q = 0; q < quadCapacity_; ++q) {
            // The corners run round the quad, so quad 3 gives 12, 13, 14 and 14, 15, 12.
            for (uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) {
                indices.push_back(q * 4 + corner);
            }
        }
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
}

// Only depth writes and the vertex array binding are put back at the end. The viewport, program,
// textures, blending, culling and depth test stay as set here.
void UiOverlayPass::Draw(const FrameView& frame) {
    Upload();
    const ui::UiDrawList& list = system_.drawList();
    // Reset before the early return, so that drawCalls() gives 0 for an empty list.
    drawCalls_ = 0;
    if (list.batches.empty()) {
        return;
    }
    glViewport(0, 0, frame.framebufferWidth, frame.framebufferHeight);
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Screen pixels, origin at the top left, to clip space.
    const float w = static_cast<float>(frame.screenWidth),
                h = static_cast<float>(frame.screenHeight);
    // Columns of a matrix that maps x from 0..w to -1..1 and y from 0..h to 1..-1. With w = 1080,
    // x = 540 lands at 540 * 2 / 1080 - 1 = 0.
    const glm::mat4 screen(glm::vec4(2.0f / w, 0, 0, 0), glm::vec4(0, -2.0f / h, 0, 0),
                           glm::vec4(0, 0, 1, 0), glm::vec4(-1, 1, 0, 1));
    const glm::mat4 world = frame.projection * frame.view;
    for (const ui::UiBatch& batch : list.batches) {
        if (batch.worldSpace) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE,
                           glm::value_ptr(batch.worldSpace ? world : screen));
        // Converts vertex counts to index counts, six for every four. A batch of 12 vertices from
        // vertex 8 draws 18 indices from index 12, which is byte 48. Batches must begin on a quad
        // boundary for this to hold.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.vertexCount / 4 * 6),
                       GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(
                           static_cast<size_t>(batch.firstVertex / 4 * 6) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    // The depth mask also governs glClear, so leaving it off would stop a later depth clear.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace platform
