#pragma once
// What the interface hands the GPU each frame: quads (four vertices each, in order top left,
// top right, bottom right, bottom left) in batches. Screen batches are in screen pixels with
// the origin at the top left; world batches in world metres, depth-tested against the scene.
// Every quad samples the sprite sheet or, for text, the font's distance-field atlas, so a whole
// layer is one batch whatever it mixes.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace platform::ui {

enum class UiSampler : uint8_t { Sprite = 0, Glyph = 1 };

struct UiVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    uint32_t color = 0xFFFFFFFF;  // RGBA, 8 bits each, R in the lowest byte; not premultiplied
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // min x, min y, max x, max y, like position
    float sampler = 0;                         // a UiSampler
};

struct UiBatch {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // a multiple of 4
    bool worldSpace = false;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    // Grows whenever vertices change, so a GPU copy is refreshed only then.
    uint64_t revision = 0;
};

uint32_t PackColor(const glm::vec4& color);

}  // namespace platform::ui
