/*
 * Turns a rich text string into coloured quads inside a rectangle. The setters store a value, drop
 * the cached shape and mark the layout dirty; Shape then lays the parsed text out for a box, and
 * Populate draws whatever the last Shape produced, so it has to come after it. UseFaces supplies
 * the faces and the text scale that measuring and shaping depend on. settings_ holds the sizes
 * unscaled, and the scale is applied to a copy on each use, so it never accumulates.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/scene/FieldReader.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiMeshSink.h"

namespace platform::ui {
namespace {

constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> kAlignments{{
    {"UpperLeft", TextAlignment::UpperLeft},
    {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},
    {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter},
    {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},
    {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
}};

}  // namespace

// Matches the exact name, case included, and writes `alignment` only on success, so the caller's
// earlier value survives an unknown name.
bool ReadTextAlignment(std::string_view name, TextAlignment& alignment) {
    for (const auto& [candidate, value] : kAlignments) {
        if (candidate == name) {
            alignment = value;
            return true;
        }
    }
    return false;
}

Text::Text() {
    // Texts are read, not pressed: they let the pointer through unless told otherwise.
    raycastTarget_ = false;
}

void Text::Configure(FieldReader& fields) {
    Graphic::Configure(fields);
    // Read into a local and handed to SetText, because writing text_ directly would leave parsed_
    // holding the old markup.
    std::string text;
    fields.Field("text", text);
    SetText(std::move(text));
    fields.Field("fontSize", settings_.fontSize);
    fields.Field("bold", settings_.bold);
    if (fields.Has("alignment")) {
        std::string name;
        fields.Field("alignment", name);
        if (!ReadTextAlignment(name, settings_.alignment)) {
            fields.Fail("alignment",
                        "'" + name + "' is not an alignment (UpperLeft ... LowerRight)");
        }
    }
    fields.Field("wrap", settings_.wrap);
    fields.Field("lineSpacing", settings_.lineSpacing);
    fields.Field("bestFit", settings_.bestFit);
    fields.Field("minSize", settings_.minSize);
    fields.Field("maxSize", settings_.maxSize);
    fields.Color("shadowColor", shadowColor_);
    fields.Field("shadowOffset", shadowOffset_);
    // The three sizes are checked together, with or without best fit, and reported under fontSize
    // whichever of them is wrong. Equal minSize and maxSize pass.
    if (settings_.fontSize <= 0 || settings_.minSize <= 0 ||
        settings_.maxSize < settings_.minSize) {
        fields.Fail("fontSize", "sizes must be positive and minSize at most maxSize");
    }
}

void Text::SetText(std::string value) {
    // Setting the same text again costs one comparison, with no parse and no new layout.
    if (value == text_) {
        return;
    }
    text_ = std::move(value);
    parsed_ = RichText::Parse(text_);
    shapeValid_ = false;
    MarkDirty(UiDirty::Layout);
}

void Text::SetFontSize(float size) {
    // Zero and negative sizes are ignored and the current one stays. With best fit on, shaping
    // picks from minSize to maxSize and does not look at fontSize.
    if (size != settings_.fontSize && size > 0) {
        settings_.fontSize = size;
        shapeValid_ = false;
        MarkDirty(UiDirty::Layout);
    }
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment != settings_.alignment) {
        settings_.alignment = alignment;
        shapeValid_ = false;
        MarkDirty(UiDirty::Layout);
    }
}

void Text::UseFaces(const FontFaces& faces, float textScale) {
    if (textScale != textScale_) {
        textScale_ = textScale;
        // Shape does not compare the scale, so a change has to drop the cache here.
        shapeValid_ = false;
    }
    faces_ = faces;
}

TextSettings Text::Scaled() const {
    TextSettings scaled = settings_;
    scaled.fontSize *= textScale_;
    scaled.maxSize *= textScale_;
    // The minimum is not scaled but may not exceed the scaled maximum. For sizes 28 to 56, a scale
    // of 1.5 gives 28 to 84, while 0.4 gives 22.4 for both.
    scaled.minSize = std::min(settings_.minSize, scaled.maxSize);
    return scaled;
}

// The box is compared exactly, so the slightest change of size shapes again. Shaping dereferences
// faces.regular, which therefore must not be null.
void Text::Shape(glm::vec2 box, const FontFaces& faces) {
    if (shapeValid_ && box == shapedBox_ && faces.regular == faces_.regular) {
        return;
    }
    faces_ = faces;
    shaped_ = TextShaper::Shape(parsed_, Scaled(), box, faces);
    shapedBox_ = box;
    shapeValid_ = true;
}

glm::vec2 Text::PreferredSize(float width) const {
    const TextSettings scaled = Scaled();
    // With no face yet there is nothing to measure, so the height is guessed as one font size.
    if (faces_.regular == nullptr) {
        return {width, scaled.fontSize};
    }
    const glm::vec2 natural = TextShaper::Measure(parsed_, scaled, faces_);
    if (width <= 0 || natural.x <= width || !scaled.wrap) {
        return natural;
    }
    // A height of 0 lifts the vertical limit, so best fit backs away only from sizes that would
    // cut a word. The width returned is the one offered, not that of the widest line.
    return {width, TextShaper::Shape(parsed_, scaled, {width, 0}, faces_).size.y};
}

void Text::Populate(UiMeshSink& sink, const Rect& rect) {
    const glm::vec4 base = color_ * tint_;
    // Draws all the quads once, moved by `offset`. A non-null `only` replaces each quad's own
    // colour, which is how the shadow pass gets a single colour.
    auto emit = [&](glm::vec2 offset, const glm::vec4* only) {
        for (const ShapedQuad& quad : shaped_.quads) {
            const Rect area{rect.x + quad.x0 + offset.x, rect.y + quad.y0 + offset.y,
                            quad.x1 - quad.x0, quad.y1 - quad.y0};
            glm::vec2 uv0(0.0f), uv1(0.0f);
            if (quad.source == ShapedQuad::Source::Sprite) {
                // Can be dereferenced because TextShaper stores a sprite quad only when the same
                // lookup found a sprite.
                const Sprite* sprite = SpriteSheet::At(quad.sprite);
                UiMeshSink::SpriteUv(*sprite, uv0, uv1);
                // Pictures keep their own colours; tags and the shadow tint them.
                glm::vec4 color = only != nullptr ? *only : glm::vec4(1, 1, 1, base.a);
                if (quad.hasColor && only == nullptr) {
                    color = quad.color * glm::vec4(1, 1, 1, base.a);
                }
                sink.Quad(area, uv0, uv1, color, UiSampler::Sprite);
            } else {
                sink.atlas().Uv(quad.source, quad.codepoint, uv0, uv1);
                glm::vec4 color = quad.hasColor ? quad.color * glm::vec4(1, 1, 1, base.a) : base;
                sink.Quad(area, uv0, uv1, only != nullptr ? *only : color, UiSampler::Glyph);
            }
        }
    };
    if (shadowColor_.a > 0.0f) {
        // The shadow fades with the text: a shadow alpha of 0.5 on a text at 0.5 draws at 0.25. It
        // is emitted before the text so that the text lands on top.
        const glm::vec4 shadow(shadowColor_.r, shadowColor_.g, shadowColor_.b,
                               shadowColor_.a * base.a);
        emit(shadowOffset_, &shadow);
    }
    emit({0.0f, 0.0f}, nullptr);
}

}  // namespace platform::ui
