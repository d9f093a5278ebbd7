#pragma once
// The distance fields of every glyph the interface may show (Latin with the German letters and
// the usual punctuation), both faces, in one single-channel texture. It is built the first
// time something draws; until then quads keep zero texture coordinates, which headless runs
// never look at.

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "platform/ui/TextShaper.h"

namespace platform::ui {

class FontAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;

    explicit FontAtlas(FontFaces faces) : faces_(faces) {}

    bool built() const { return built_; }
    // Renders every glyph (a few hundred distance fields; tens of milliseconds).
    void Build();
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Grows when the atlas is built, so meshes made before pick up their coordinates.
    int revision() const { return built_ ? 1 : 0; }

    // Texture rectangle of a glyph quad; false when the atlas is not built or lacks it.
    bool Uv(ShapedQuad::Source source, char32_t codepoint, glm::vec2& uv0, glm::vec2& uv1) const;
    const FontFaces& faces() const { return faces_; }

private:
    struct Slot {
        glm::vec2 uv0{0.0f}, uv1{0.0f};
    };
    FontFaces faces_;
    std::vector<Slot> slots_;
    std::vector<uint8_t> pixels_;
    bool built_ = false;
};

}  // namespace platform::ui
