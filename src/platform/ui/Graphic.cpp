/*
 * Holds the colour and pointer state shared by drawn elements, and packs colours into 32 bits for
 * drawing.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/ui/UiDrawData.h"

namespace platform::ui {

// Red goes in the lowest byte and alpha in the highest: (1, 0.5, 0, 1) becomes 0xFF0080FF. Values
// outside 0 to 1 are clamped, and NaN becomes 0.
uint32_t PackColor(const glm::vec4& color) {
    auto channel = [](float value) {
        return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
    };
    return channel(color.r) | channel(color.g) << 8 | channel(color.b) << 16 |
           channel(color.a) << 24;
}

void Graphic::Configure(FieldReader& fields) {
    fields.Color("color", color_);
    fields.Field("raycastTarget", raycastTarget_);
}

void Graphic::SetColor(const glm::vec4& value) {
    if (value != color_) {
        color_ = value;
        MarkDirty(UiDirty::Mesh);
    }
}

void Graphic::SetTint(const glm::vec4& value) {
    if (value != tint_) {
        tint_ = value;
        MarkDirty(UiDirty::Mesh);
    }
}

}  // namespace platform::ui
