/*
 * Holds a canvas's settings and reports changes to the UiSystem. A root canvas registers with the
 * system while enabled; any other canvas takes the plain UiComponent path and leaves system_ null.
 * Setters store the value and pass a dirty flag to MarkDirty, which collects it in state_ and
 * notifies the system if there is one.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

Canvas::Canvas() : state_(std::make_unique<CanvasState>()) {}
Canvas::~Canvas() = default;

void Canvas::Configure(FieldReader& fields) {
    fields.Enum("renderMode", renderMode_,
                {{"ScreenSpace", RenderMode::ScreenSpace}, {"WorldSpace", RenderMode::WorldSpace}});
    fields.Field("referenceResolution", referenceResolution_);
    fields.Field("matchWidthOrHeight", match_);
    fields.Field("sortOrder", sortOrder_);
    fields.Field("size", worldSize_);
    fields.Field("unitsPerMetre", unitsPerMetre_);
    fields.Field("faceCamera", faceCamera_);
    // ScaleFactorFor divides by the reference size and takes logarithms, which needs values above
    // zero.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || unitsPerMetre_ <= 0 ||
        worldSize_.x <= 0 || worldSize_.y <= 0) {
        fields.Fail("referenceResolution", "sizes must be positive");
    }
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    MarkDirty(UiDirty::Layout);
}

void Canvas::SetReferenceResolution(glm::vec2 value) {
    referenceResolution_ = value;
    MarkDirty(UiDirty::Layout);
}

void Canvas::SetMatchWidthOrHeight(float value) {
    match_ = value;
    MarkDirty(UiDirty::Layout);
}

void Canvas::SetSortOrder(int value) {
    sortOrder_ = value;
    MarkDirty(UiDirty::Mesh);
}

void Canvas::SetWorldSize(glm::vec2 value) {
    worldSize_ = value;
    MarkDirty(UiDirty::Layout);
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    // Between the width's and the height's scale, blended in log space so 0.5 sits halfway.
    const float match = std::clamp(match_, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// The stored scale, not a fresh ScaleFactorFor result.
float Canvas::scaleFactor() const {
    return state_->scale;
}

glm::vec2 Canvas::size() const {
    return state_->size;
}

// Flags add up. Without a system they are only recorded.
void Canvas::MarkDirty(UiDirty what) {
    state_->dirty |= static_cast<unsigned>(what);
    if (system_ != nullptr) {
        system_->OnCanvasChanged();
    }
}

void Canvas::OnEnable() {
    if (isRootCanvas()) {
        system_ = &engine().Facility<UiSystem>();
        system_->Register(*this);
        // Assigned, not or-ed: it replaces whatever was collected while disabled.
        state_->dirty = 7;
    } else {
        UiComponent::OnEnable();
    }
}

void Canvas::OnDisable() {
    // system_ records which path OnEnable took, so the matching one is undone even if the canvas
    // has since stopped being a root.
    if (system_ != nullptr) {
        system_->Unregister(*this);
        system_ = nullptr;
    } else {
        UiComponent::OnDisable();
    }
}

}  // namespace platform::ui
