#pragma once
// Transparency and input for a whole part of the tree: alpha multiplies every element below,
// a group that is not interactable disables the buttons below, and one that does not block
// lets the pointer pass through to whatever lies underneath.

#include "platform/tween/TweenTargets.h"
#include "platform/ui/UiComponent.h"

namespace platform::ui {

class CanvasGroup final : public UiComponent, public AlphaTarget {
public:
    void Configure(FieldReader& fields) override;

    float alpha() const override { return alpha_; }
    void SetAlpha(float value) override;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace platform::ui
