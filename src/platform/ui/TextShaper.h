#pragma once
// Lays a rich text out in a rectangle: line breaks at spaces (inside a word only when the
// word alone is too wide), lines as tall as their biggest item, alignment, and best fit, the
// largest whole size between a minimum and a maximum at which the text fits. Runs headless:
// only font metrics are needed.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "platform/ui/RichText.h"

namespace platform::ui {

class Font;

enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    float fontSize = 36.0f;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minSize = 20.0f;
    float maxSize = 72.0f;
    bool operator==(const TextSettings&) const = default;
};

struct ShapedQuad {
    enum class Source : uint8_t { Regular, Bold, Sprite };
    Source source = Source::Regular;
    char32_t codepoint = 0;
    int sprite = -1;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // from the rectangle's top left
    bool hasColor = false;
    glm::vec4 color{1.0f};
};

struct ShapedText {
    std::vector<ShapedQuad> quads;
    glm::vec2 size{0.0f};  // of the laid-out text
    float fontSize = 0;    // the size used (best fit may choose it)
    int lines = 0;
    bool overflow = false;  // the text does not fit its rectangle
};

struct FontFaces {
    const Font* regular = nullptr;
    const Font* bold = nullptr;
};

class TextShaper {
public:
    // `box` is the rectangle's size; a width of 0 or less means unlimited.
    static ShapedText Shape(const RichText& text, const TextSettings& settings, glm::vec2 box,
                            const FontFaces& faces);
    // Width and height the text takes without wrapping.
    static glm::vec2 Measure(const RichText& text, const TextSettings& settings,
                             const FontFaces& faces);

private:
    static ShapedText ShapeAt(const RichText& text, const TextSettings& settings, float size,
                              glm::vec2 box, const FontFaces& faces);
};

}  // namespace platform::ui
