/*
 * Holds a group's opacity and input switches, with alpha kept within 0 to 1.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/scene/FieldReader.h"

namespace platform::ui {

void CanvasGroup::Configure(FieldReader& fields) {
    fields.Field("alpha", alpha_);
    fields.Field("interactable", interactable_);
    fields.Field("blocksRaycasts", blocksRaycasts_);
    alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
}

void CanvasGroup::SetAlpha(float value) {
    // Clamping before comparing means 1.5 on an opaque group rebuilds no mesh.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value != alpha_) {
        alpha_ = value;
        MarkDirty(UiDirty::Mesh);
    }
}

}  // namespace platform::ui
