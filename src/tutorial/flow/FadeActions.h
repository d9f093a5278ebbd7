#pragma once
// Fades of a canvas group's transparency. Playing a fade that runs completes and discards the
// running one first, then starts again from the reset transparency.
//
//   {"type": "DoFadeOutCanvasGroup", "target": "blackout", "duration": 0.5, "ease": "OutQuad"}

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "tutorial/flow/BaseFlowAction.h"

namespace platform::ui {
class CanvasGroup;
}

namespace TesselModules::FlowActions {

class DoFadeCanvasGroup : public BaseWaitFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    void ResetAction() override;
    bool CompleteCondition() override { return !tween_.IsActive() || tween_.IsComplete(); }
    platform::Routine GetActionEnumerator() override;
    const platform::Tween& tween() const { return tween_; }

protected:
    explicit DoFadeCanvasGroup(float to) : to_(to) {}

private:
    platform::ui::CanvasGroup* target_ = nullptr;
    float duration_ = 0.3f;
    float delay_ = 0.0f;
    bool resetAlpha_ = true;
    platform::Ease ease_ = platform::Ease::OutQuad;
    float to_;
    platform::Tween tween_;
};

class DoFadeInCanvasGroup final : public DoFadeCanvasGroup {
public:
    DoFadeInCanvasGroup() : DoFadeCanvasGroup(1.0f) {}
};

class DoFadeOutCanvasGroup final : public DoFadeCanvasGroup {
public:
    DoFadeOutCanvasGroup() : DoFadeCanvasGroup(0.0f) {}
};

}  // namespace TesselModules::FlowActions
