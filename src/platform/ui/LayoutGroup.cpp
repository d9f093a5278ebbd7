/*
 * Measures and places child rectangles for UI layout, and reads the settings of the components
 * involved from content fields. Preferred turns child sizes into the size a group needs with its
 * padding, and Arrange writes one rectangle per child into the caller's span; neither changes the
 * group. Both kinds of group position a block of children through Align, within what the padding
 * leaves. Rows and columns share one code path that picks its axes by index, while the grid
 * ignores child sizes and works from cell size and child count.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldReader.h"
#include "platform/ui/Text.h"

namespace platform::ui {

void LayoutGroup::Configure(FieldReader& fields) {
    fields.Field("spacing", spacing_);
    // The array order left, top, right, bottom lands in x, y, z, w, so x + z is the horizontal
    // padding and y + w the vertical one throughout the layout code.
    if (const auto* raw = fields.Raw("padding")) {
        if (!raw->is_array() || raw->size() != 4) {
            fields.Fail("padding", "expected four numbers [left, top, right, bottom]");
        }
        for (int i = 0; i < 4; ++i) {
            if (!(*raw)[static_cast<size_t>(i)].is_number()) {
                fields.Fail("padding", "expected four numbers [left, top, right, bottom]");
            }
            padding_[i] = (*raw)[static_cast<size_t>(i)].get<float>();
        }
    }
    if (fields.Has("childAlignment")) {
        std::string name;
        fields.Field("childAlignment", name);
        if (!ReadTextAlignment(name, childAlignment_)) {
            fields.Fail("childAlignment",
                        "'" + name + "' is not an alignment (UpperLeft ... LowerRight)");
        }
    }
    fields.Field("childControlWidth", childControlWidth_);
    fields.Field("childControlHeight", childControlHeight_);
    fields.Field("childForceExpandWidth", childForceExpandWidth_);
    fields.Field("childForceExpandHeight", childForceExpandHeight_);
}

// Reads the alignment as a cell of a 3 by 3 table, row by row: value 5 is column 2, row 1, giving
// factors 1 and 0.5. A block of (50, 20) in a space of (200, 100) then moves by (150, 40). When
// the block is larger than the space the offset is zero or negative, so a centred block overflows
// equally on both sides.
glm::vec2 LayoutGroup::Align(glm::vec2 space, glm::vec2 size) const {
    const int align = static_cast<int>(childAlignment_);
    const float fx = (align % 3) * 0.5f, fy = (align / 3) * 0.5f;
    return {(space.x - size.x) * fx, (space.y - size.y) * fy};
}

// Sums sizes along the main axis and takes the largest across it. A row of (100, 40) and (60, 50)
// with spacing 10 and padding 8 on each side needs (186, 66).
glm::vec2 LinearLayoutGroup::Preferred(std::span<const glm::vec2> children) const {
    glm::vec2 size(0.0f);
    for (const glm::vec2& child : children) {
        if (horizontal_) {
            size.x += child.x;
            size.y = std::max(size.y, child.y);
        } else {
            size.x = std::max(size.x, child.x);
            size.y += child.y;
        }
    }
    // The empty case is tested first because size() - 1 is unsigned and would wrap to a huge gap
    // count.
    const float gaps = children.empty() ? 0.0f : spacing_ * static_cast<float>(children.size() - 1);
    (horizontal_ ? size.x : size.y) += gaps;
    return size + glm::vec2(padding_.x + padding_.z, padding_.y + padding_.w);
}

// `placed` must hold at least as many rectangles as there are children. In a row only the height
// control and width expand flags matter here; in a column, the other two.
void LinearLayoutGroup::Arrange(const Rect& own, std::span<const glm::vec2> children,
                                std::span<Rect> placed) const {
    const glm::vec2 inner(own.width - padding_.x - padding_.z,
                          own.height - padding_.y - padding_.w);
    const bool controlCross = horizontal_ ? childControlHeight_ : childControlWidth_;
    const bool expandMain = horizontal_ ? childForceExpandWidth_ : childForceExpandHeight_;
    // Index 0 is x and 1 is y, so the same arithmetic serves both directions.
    const int main = horizontal_ ? 0 : 1, cross = 1 - main;
    float used = 0;
    for (const glm::vec2& child : children) {
        used += child[main];
    }
    const float gaps = children.empty() ? 0.0f : spacing_ * static_cast<float>(children.size() - 1);
    // Clamped at zero so that children too large for the space keep their sizes and overflow
    // instead of shrinking.
    const float extra = std::max(0.0f, inner[main] - used - gaps);
    const float share =
        expandMain && !children.empty() ? extra / static_cast<float>(children.size()) : 0.0f;
    glm::vec2 block(0.0f);
    // With expansion, two children of 100 and spacing 20 in 300 leave 80, so each grows to 140 and
    // the block fills the space, leaving Align nothing to shift. Without it the block is 220 long
    // and centring moves it by 40.
    block[main] = used + gaps + share * static_cast<float>(children.size());
    block[cross] = inner[cross];
    const glm::vec2 start = glm::vec2(own.x + padding_.x, own.y + padding_.y) + Align(inner, block);
    float at = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 size = children[i];
        size[main] += share;
        // A stretched child matches the inner size exactly, so its own cross alignment below comes
        // out as zero.
        if (controlCross) {
            size[cross] = inner[cross];
        }
        glm::vec2 position = start;
        position[main] += at;
        // Across the row, each child is aligned on its own.
        position[cross] =
            (cross == 0 ? own.x + padding_.x : own.y + padding_.y) + Align(inner, size)[cross];
        placed[i] = {position.x, position.y, size.x, size.y};
        at += size[main] + spacing_;
    }
}

void GridLayoutGroup::Configure(FieldReader& fields) {
    LayoutGroup::Configure(fields);
    fields.Field("cellSize", cellSize_);
    fields.Field("spacingXY", spacingXY_);
    fields.Field("columns", columns_);
    if (columns_ < 0) {
        fields.Fail("columns", "must not be negative");
    }
}

// A fixed column count wins. Otherwise n cells need n widths but only n - 1 gaps, so one gap is
// added to the inner width before dividing: 636 with cells of 200 and gaps of 12 gives 648 / 212,
// hence 3 columns. The result is at least 1, even without children, which keeps the divisions in
// Arrange valid.
int GridLayoutGroup::Columns(float width, size_t count) const {
    if (columns_ > 0) {
        return columns_;
    }
    const float inner = width - padding_.x - padding_.z;
    const int fit =
        static_cast<int>(std::floor((inner + spacingXY_.x) / (cellSize_.x + spacingXY_.x)));
    return std::clamp(fit, 1, std::max(1, static_cast<int>(count)));
}

// No width is known here, so without a fixed column count all children are counted as one row.
// Seven children in 3 columns round up to 3 rows; with cells of 200 and gaps of 12 that is 624
// each way before padding.
glm::vec2 GridLayoutGroup::Preferred(std::span<const glm::vec2> children) const {
    const int columns = columns_ > 0 ? columns_ : std::max(1, static_cast<int>(children.size()));
    const int used = std::min(columns, static_cast<int>(children.size()));
    const int rows =
        children.empty() ? 0 : (static_cast<int>(children.size()) + columns - 1) / columns;
    return {padding_.x + padding_.z + static_cast<float>(used) * cellSize_.x +
                static_cast<float>(std::max(used - 1, 0)) * spacingXY_.x,
            padding_.y + padding_.w + static_cast<float>(rows) * cellSize_.y +
                static_cast<float>(std::max(rows - 1, 0)) * spacingXY_.y};
}

void GridLayoutGroup::Arrange(const Rect& own, std::span<const glm::vec2> children,
                              std::span<Rect> placed) const {
    const int columns = Columns(own.width, children.size());
    const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
    // Fewer children than columns make a narrower block, so that alignment acts on the cells
    // really filled.
    const int used = std::min(columns, static_cast<int>(children.size()));
    const glm::vec2 block(static_cast<float>(used) * cellSize_.x +
                              static_cast<float>(std::max(used - 1, 0)) * spacingXY_.x,
                          static_cast<float>(rows) * cellSize_.y +
                              static_cast<float>(std::max(rows - 1, 0)) * spacingXY_.y);
    const glm::vec2 inner(own.width - padding_.x - padding_.z,
                          own.height - padding_.y - padding_.w);
    const glm::vec2 start = glm::vec2(own.x + padding_.x, own.y + padding_.y) + Align(inner, block);
    for (size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row: with 3 columns, child 4 goes to column 1, row 1. A short last row
        // starts at the block's left edge and is not aligned separately.
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        placed[i] = {start.x + static_cast<float>(column) * (cellSize_.x + spacingXY_.x),
                     start.y + static_cast<float>(row) * (cellSize_.y + spacingXY_.y), cellSize_.x,
                     cellSize_.y};
    }
}

void ContentSizeFitter::Configure(FieldReader& fields) {
    auto fit = [&fields](const char* name, bool& value) {
        fields.Enum(name, value, {{"Unconstrained", false}, {"PreferredSize", true}});
    };
    fit("horizontalFit", fitWidth_);
    fit("verticalFit", fitHeight_);
}

// The preferred sizes are not clamped, since a negative one means the content decides.
void LayoutElement::Configure(FieldReader& fields) {
    fields.Field("ignoreLayout", ignoreLayout_);
    fields.Field("preferredWidth", preferredWidth_);
    fields.Field("preferredHeight", preferredHeight_);
}

void UITransitionEffect::Configure(FieldReader& fields) {
    fields.Field("effectFactor", effectFactor_);
    effectFactor_ = std::clamp(effectFactor_, 0.0f, 1.0f);
}

// Clamping comes before the comparison, so setting 1.5 on a factor already at 1 marks nothing. A
// real change asks for a new mesh only, not a new layout.
void UITransitionEffect::SetEffectFactor(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value != effectFactor_) {
        effectFactor_ = value;
        MarkDirty(UiDirty::Mesh);
    }
}

}  // namespace platform::ui
