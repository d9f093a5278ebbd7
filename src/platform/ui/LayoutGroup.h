#pragma once
// Places the children of an element in a row, a column or a grid, with padding, spacing and
// an alignment of the whole block; children listed in content order, inactive ones and those
// that ignore layout left out.
//
//   {"type": "VerticalLayoutGroup", "padding": [24, 24, 24, 24], "spacing": 16,
//    "childAlignment": "UpperCenter", "childControlWidth": true}
//   {"type": "GridLayoutGroup", "cellSize": [200, 200], "spacingXY": [12, 12], "columns": 3}

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>

#include "platform/ui/TextShaper.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiGeometry.h"

namespace platform::ui {

class LayoutGroup : public UiComponent {
public:
    void Configure(FieldReader& fields) override;

    // The size the children need with padding and spacing.
    virtual glm::vec2 Preferred(std::span<const glm::vec2> children) const = 0;
    // Rectangles for the children inside `own` (the element's rectangle).
    virtual void Arrange(const Rect& own, std::span<const glm::vec2> children,
                         std::span<Rect> placed) const = 0;

    // The width children get when the group sizes them (texts wrap to it), or 0.
    float WidthHint(const Rect& own) const {
        return childControlWidth_ ? own.width - padding_.x - padding_.z : 0.0f;
    }
    glm::vec4 padding() const { return padding_; }  // left, top, right, bottom
    float spacing() const { return spacing_; }

protected:
    // Offset of a block of `size` inside `space` by the child alignment.
    glm::vec2 Align(glm::vec2 space, glm::vec2 size) const;

    glm::vec4 padding_{0.0f};
    float spacing_ = 0.0f;
    TextAlignment childAlignment_ = TextAlignment::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = false;
    bool childForceExpandHeight_ = false;
};

// A row (horizontal) or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    glm::vec2 Preferred(std::span<const glm::vec2> children) const override;
    void Arrange(const Rect& own, std::span<const glm::vec2> children,
                 std::span<Rect> placed) const override;

private:
    bool horizontal_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    void Configure(FieldReader& fields) override;
    glm::vec2 Preferred(std::span<const glm::vec2> children) const override;
    void Arrange(const Rect& own, std::span<const glm::vec2> children,
                 std::span<Rect> placed) const override;

private:
    int Columns(float width, size_t count) const;
    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacingXY_{0.0f};
    int columns_ = 0;  // 0: as many as fit the width
};

// Sizes an element to what its content needs, along the axes asked for.
class ContentSizeFitter final : public UiComponent {
public:
    void Configure(FieldReader& fields) override;
    bool fitWidth() const { return fitWidth_; }
    bool fitHeight() const { return fitHeight_; }

private:
    bool fitWidth_ = false;
    bool fitHeight_ = false;
};

// An element's own say in layout: a preferred size, or staying out of it.
class LayoutElement final : public UiComponent {
public:
    void Configure(FieldReader& fields) override;
    bool ignoreLayout() const { return ignoreLayout_; }
    float preferredWidth() const { return preferredWidth_; }    // < 0: from the content
    float preferredHeight() const { return preferredHeight_; }  // < 0: from the content

private:
    bool ignoreLayout_ = false;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
};

// Clips everything below the element to its rectangle (scroll views' viewports).
class RectMask final : public UiComponent {};

// A transition over the element and everything below: at factor 0 it is invisible, at 1 as
// authored.
class UITransitionEffect final : public UiComponent {
public:
    void Configure(FieldReader& fields) override;
    float effectFactor() const { return effectFactor_; }
    void SetEffectFactor(float value);

private:
    float effectFactor_ = 1.0f;
};

}  // namespace platform::ui
