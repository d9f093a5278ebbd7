#pragma once
// Collects an element's quads into its canvas' vertices, in canvas units, mapped by the
// element's transform, coloured by its groups' alpha and clipped by the masks above it.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "platform/ui/UiDrawData.h"
#include "platform/ui/UiGeometry.h"

namespace platform::ui {

class FontAtlas;
struct Sprite;

class UiMeshSink {
public:
    UiMeshSink(std::vector<UiVertex>& vertices, const FontAtlas& atlas)
        : vertices_(vertices), atlas_(atlas) {}

    // The element being filled in.
    void Begin(const Affine2& toCanvas, float alpha, const Rect& clip, bool clipped) {
        toCanvas_ = toCanvas;
        alpha_ = alpha;
        clip_ = clip;
        clipped_ = clipped;
    }
    // Corners in the element's space and texture coordinates for the top left and bottom
    // right; `color` before the groups' alpha.
    void Quad(const Rect& area, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color,
              UiSampler sampler);
    // Any four corners (top left, top right, bottom right, bottom left) with their own
    // coordinates: radial fills.
    void Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
              UiSampler sampler);
    // A sprite's texture rectangle, shrunk by half a texel so neighbours never bleed in.
    static void SpriteUv(const Sprite& sprite, glm::vec2& uv0, glm::vec2& uv1);
    const FontAtlas& atlas() const { return atlas_; }

private:
    std::vector<UiVertex>& vertices_;
    const FontAtlas& atlas_;
    Affine2 toCanvas_;
    float alpha_ = 1.0f;
    Rect clip_;
    bool clipped_ = false;
};

}  // namespace platform::ui
