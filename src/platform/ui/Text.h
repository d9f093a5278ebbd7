#pragma once
// A rich text in its rectangle (markup: RichText.h). It is parsed when it changes and shaped
// when it, its size or its rectangle changes; an unchanged text costs nothing per frame.
// Amounts read best white with a dark drop shadow, which `shadowColor` adds. Every size is
// multiplied by the interface's text scale (the player's text size); best fit keeps its minimum,
// so a text that fits at the normal size still fits when scaled up.
//
//   {"type": "Text", "text": "12.5K <sprite=0>", "fontSize": 56, "bold": true,
//    "alignment": "MiddleCenter", "bestFit": true, "minSize": 28, "maxSize": 56,
//    "shadowColor": "#00000088", "shadowOffset": [0, 4]}

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextShaper.h"

namespace platform::ui {

class Text final : public Graphic {
public:
    Text();
    void Configure(FieldReader& fields) override;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    const TextSettings& settings() const { return settings_; }
    void SetFontSize(float size);
    void SetAlignment(TextAlignment alignment);
    // What a reader sees (tags resolved, pictures as [sprite=N]).
    std::string Shown() const { return parsed_.Plain(); }
    // As of the last layout: whether the text does not fit its rectangle, and its shape.
    bool overflow() const { return shaped_.overflow; }
    const ShapedText& shaped() const { return shaped_; }

    // Shapes for a rectangle of `box` unless nothing changed since the last time.
    void Shape(glm::vec2 box, const FontFaces& faces);
    // The faces and the text scale the text is measured and shaped with.
    void UseFaces(const FontFaces& faces, float textScale);
    float textScale() const { return textScale_; }
    void Populate(UiMeshSink& sink, const Rect& rect) override;
    glm::vec2 PreferredSize(float width) const override;
    bool HasPreferredSize() const override { return true; }

private:
    // The settings with every size scaled.
    TextSettings Scaled() const;

    std::string text_;
    RichText parsed_;
    TextSettings settings_;
    glm::vec4 shadowColor_{0.0f};
    glm::vec2 shadowOffset_{0.0f, 4.0f};
    // The shaping cache: valid while the text, settings and box are those it was made for.
    ShapedText shaped_;
    glm::vec2 shapedBox_{-1.0f};
    bool shapeValid_ = false;
    FontFaces faces_;
    float textScale_ = 1.0f;
};

bool ReadTextAlignment(std::string_view name, TextAlignment& alignment);

}  // namespace platform::ui
