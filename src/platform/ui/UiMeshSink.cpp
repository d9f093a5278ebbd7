/*
 * Turns rectangles and free quads into four vertices each, in canvas units. The rectangle form
 * works out its corners and texture coordinates and hands them to the four-corner form, where
 * alpha, clip and transform from the last Begin are applied. Begin must therefore run before an
 * element's first quad.
 */
#include "platform/ui/UiMeshSink.h"

#include "platform/ui/SpriteSheet.h"

namespace platform::ui {

void UiMeshSink::Quad(const Rect& area, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color,
                      UiSampler sampler) {
    const glm::vec2 corners[4] = {
        {area.x, area.y}, {area.xMax(), area.y}, {area.xMax(), area.yMax()}, {area.x, area.yMax()}};
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    Quad(corners, uvs, color, sampler);
}

void UiMeshSink::Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                      const glm::vec4& color, UiSampler sampler) {
    glm::vec4 shaded = color;
    shaded.a *= alpha_;
    if (shaded.a <= 0.0f) {
        return;
    }
    const uint32_t packed = PackColor(shaded);
    const glm::vec4 clip = clipped_ ? glm::vec4(clip_.x, clip_.y, clip_.xMax(), clip_.yMax())
                                    : glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = toCanvas_.Apply(corners[i]);
        vertices_.push_back({{p.x, p.y, 0.0f}, uvs[i], packed, clip, static_cast<float>(sampler)});
    }
}

void UiMeshSink::SpriteUv(const Sprite& sprite, glm::vec2& uv0, glm::vec2& uv1) {
    const glm::vec2 sheet(SpriteSheet::kWidth, SpriteSheet::kHeight);
    // Samples between the centres of the outermost texels: a sprite at x 10 and 20 wide runs from
    // 10.5 to 29.5, divided by the sheet's width.
    uv0 = (glm::vec2(sprite.x, sprite.y) + 0.5f) / sheet;
    uv1 = (glm::vec2(sprite.x + sprite.width, sprite.y + sprite.height) - 0.5f) / sheet;
}

}  // namespace platform::ui
