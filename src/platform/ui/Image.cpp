/*
 * Turns a sprite, or a plain rectangle, into textured quads according to the image type. The
 * setters change state and mark the mesh dirty only when a value really differs; Populate then
 * reads that state and emits a single quad, a grid of up to nine, or a partial fill. Every path
 * multiplies the colour by the tint and uses the sprite sampler. Without a sprite the sheet's
 * "white" entry is drawn, so the sheet must contain it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/FieldReader.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiMeshSink.h"

namespace platform::ui {
namespace {

// Wedges in a full turn; a partial radial fill uses a proportional share.
constexpr int kRadialSegments = 32;

}  // namespace

void Image::Configure(FieldReader& fields) {
    Graphic::Configure(fields);
    // Starts empty, so a name left unset selects the plain rectangle.
    std::string name;
    fields.Field("sprite", name);
    if (!SetSprite(name)) {
        fields.Fail("sprite", "no sprite named '" + name + "' in the sprite sheet");
    }
    fields.Enum("imageType", type_,
                {{"Simple", ImageType::Simple},
                 {"Sliced", ImageType::Sliced},
                 {"Filled", ImageType::Filled}});
    fields.Enum("fillMethod", fillMethod_,
                {{"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360}});
    fields.Field("fillAmount", fillAmount_);
    fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
    fields.Field("fillReversed", fillReversed_);
    fields.Field("preserveAspect", preserveAspect_);
}

bool Image::SetSprite(std::string_view name) {
    const Sprite* found = name.empty() ? nullptr : SpriteSheet::Find(name);
    // An unknown name leaves the current sprite in place; an empty one clears it.
    if (!name.empty() && found == nullptr) {
        return false;
    }
    if (found != sprite_ || spriteName_ != name) {
        spriteName_ = std::string(name);
        sprite_ = found;
        MarkDirty(UiDirty::Mesh);
    }
    return true;
}

void Image::SetImageType(ImageType type) {
    if (type != type_) {
        type_ = type;
        MarkDirty(UiDirty::Mesh);
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (method != fillMethod_) {
        fillMethod_ = method;
        MarkDirty(UiDirty::Mesh);
    }
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so pushing a full bar beyond 1 causes no rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        MarkDirty(UiDirty::Mesh);
    }
}

void Image::SetFillReversed(bool value) {
    if (value != fillReversed_) {
        fillReversed_ = value;
        MarkDirty(UiDirty::Mesh);
    }
}

void Image::Populate(UiMeshSink& sink, const Rect& rect) {
    // A sliced image without a sprite, or whose sprite has no border, has nothing to keep
    // unstretched and is drawn as a simple quad.
    if (type_ == ImageType::Sliced && sprite_ != nullptr && sprite_->border != glm::vec4(0.0f)) {
        PopulateSliced(sink, rect);
        return;
    }
    if (type_ == ImageType::Filled) {
        PopulateFilled(sink, rect);
        return;
    }
    const Sprite* sprite = sprite_ != nullptr ? sprite_ : SpriteSheet::Find("white");
    glm::vec2 uv0, uv1;
    UiMeshSink::SpriteUv(*sprite, uv0, uv1);
    Rect area = rect;
    if (preserveAspect_ && sprite_ != nullptr && rect.height > 0) {
        const float aspect = sprite_->aspect();
        // Shrinks the longer side and centres the result: a square sprite in a 200 x 100 rectangle
        // is drawn 100 x 100, moved 50 to the right.
        if (rect.width / rect.height > aspect) {
            area.width = rect.height * aspect;
            area.x += (rect.width - area.width) * 0.5f;
        } else {
            area.height = rect.width / aspect;
            area.y += (rect.height - area.height) * 0.5f;
        }
    }
    sink.Quad(area, uv0, uv1, color_ * tint_, UiSampler::Sprite);
}

void Image::PopulateSliced(UiMeshSink& sink, const Rect& rect) {
    const Sprite& sprite = *sprite_;
    const glm::vec2 sheet(SpriteSheet::kWidth, SpriteSheet::kHeight);
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    glm::vec4 border = sprite.border / sprite.pixelsPerUnit;
    // The border holds left, top, right and bottom in x, y, z, w. The lower bound avoids dividing
    // by zero when an axis has no border.
    const float fitX = rect.width / std::max(border.x + border.z, 1e-3f);
    const float fitY = rect.height / std::max(border.y + border.w, 1e-3f);
    // One factor for all four sides keeps the corners in proportion. Borders of 20 and 20 in a
    // width of 30 give 0.75, so each becomes 15 and the centre column vanishes.
    border *= std::min({1.0f, fitX, fitY});
    const float xs[4] = {rect.x, rect.x + border.x, rect.xMax() - border.z, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + border.y, rect.yMax() - border.w, rect.yMax()};
    // Texture cuts use the full, unshrunk border, so a small panel shows whole corners scaled
    // down, not cropped. The outer edges move in by half a texel to sample texel centres and keep
    // neighbouring sprites from bleeding in.
    const float us[4] = {(sprite.x + 0.5f) / sheet.x, (sprite.x + sprite.border.x) / sheet.x,
                         (sprite.x + sprite.width - sprite.border.z) / sheet.x,
                         (sprite.x + sprite.width - 0.5f) / sheet.x};
    const float vs[4] = {(sprite.y + 0.5f) / sheet.y, (sprite.y + sprite.border.y) / sheet.y,
                         (sprite.y + sprite.height - sprite.border.w) / sheet.y,
                         (sprite.y + sprite.height - 0.5f) / sheet.y};
    const glm::vec4 color = color_ * tint_;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            // Skips cells with no area, such as the side columns of a sprite bordered only at top
            // and bottom, or a centre squeezed to nothing.
            if (cell.width <= 0 || cell.height <= 0) {
                continue;
            }
            sink.Quad(cell, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, color,
                      UiSampler::Sprite);
        }
    }
}

void Image::PopulateFilled(UiMeshSink& sink, const Rect& rect) {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    const Sprite* sprite = sprite_ != nullptr ? sprite_ : SpriteSheet::Find("white");
    glm::vec2 uv0, uv1;
    UiMeshSink::SpriteUv(*sprite, uv0, uv1);
    const glm::vec4 color = color_ * tint_;
    // Maps a point of the full rectangle to the matching point of the sprite, so a partial fill
    // uncovers the picture without squeezing it. The lower bounds avoid division by zero in an
    // empty rectangle.
    auto uvAt = [&](glm::vec2 p) {
        const glm::vec2 t((p.x - rect.x) / std::max(rect.width, 1e-6f),
                          (p.y - rect.y) / std::max(rect.height, 1e-6f));
        return uv0 + (uv1 - uv0) * t;
    };
    if (fillMethod_ != FillMethod::Radial360) {
        Rect area = rect;
        if (fillMethod_ == FillMethod::Horizontal) {
            area.width = rect.width * fillAmount_;
            // At 0.25 a width of 200 gives a strip of 50, starting at the left edge or, reversed,
            // 150 further right.
            if (fillReversed_) {
                area.x = rect.xMax() - area.width;
            }
        } else {
            area.height = rect.height * fillAmount_;
            // With y pointing down, filling from the bottom means moving the top edge: a height of
            // 100 at 0.25 starts 75 down.
            if (!fillReversed_) {
                area.y = rect.yMax() - area.height;
            }
        }
        sink.Quad(area, uvAt({area.x, area.y}), uvAt({area.xMax(), area.yMax()}), color,
                  UiSampler::Sprite);
        return;
    }
    // A fan of thin wedges from the centre, each a quad with two corners on the centre.
    const glm::vec2 centre = rect.center();
    const float sweep = 2.0f * std::numbers::pi_v<float> * fillAmount_;
    // Rounded up so that a small fill still gets a wedge: 0.25 gives 8 wedges of 11.25 degrees,
    // and 0.26 gives 9 slightly narrower ones.
    const int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * fillAmount_)));
    auto edge = [&](float angle) {
        // From the top, clockwise on screen (y down); the point on the rectangle's border.
        const glm::vec2 direction(std::sin(angle), -std::cos(angle));
        // Distance along the ray to the left or right side; a nearly vertical ray gets a huge
        // value so that the other distance wins.
        const float sx =
            std::fabs(direction.x) > 1e-6f ? rect.width * 0.5f / std::fabs(direction.x) : 1e9f;
        const float sy =
            std::fabs(direction.y) > 1e-6f ? rect.height * 0.5f / std::fabs(direction.y) : 1e9f;
        // The nearer side is where the ray leaves the rectangle. In 200 x 100 at 45 degrees the
        // distances are about 141 and 71, so the point lies 50 right of and 50 above the centre.
        return centre + direction * std::min(sx, sy);
    };
    for (int i = 0; i < segments; ++i) {
        // Angles are computed from the index, not accumulated, so one wedge ends exactly where the
        // next begins and no seam opens.
        float from = sweep * static_cast<float>(i) / static_cast<float>(segments);
        float to = sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
        if (fillReversed_) {
            // Negated angles mirror the fan, which then runs counter-clockwise from the same
            // starting point at the top.
            from = -from;
            to = -to;
        }
        const glm::vec2 a = edge(from), b = edge(to);
        const glm::vec2 corners[4] = {centre, a, b, centre};
        const glm::vec2 uvs[4] = {uvAt(centre), uvAt(a), uvAt(b), uvAt(centre)};
        sink.Quad(corners, uvs, color, UiSampler::Sprite);
    }
}

}  // namespace platform::ui
