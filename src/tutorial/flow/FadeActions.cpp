/*
 * Fades a canvas group to the alpha its subclass passes in. Each run resets first, then starts the
 * tween, or sets the alpha directly where there is no tween system, and leaves the waiting to the
 * base class.
 */
#include "tutorial/flow/FadeActions.h"

#include "platform/scene/FieldReader.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"

namespace TesselModules::FlowActions {

void DoFadeCanvasGroup::Configure(platform::FieldReader& fields) {
    BaseWaitFlowAction::Configure(fields);
    fields.Reference("target", target_);
    fields.Field("duration", duration_);
    fields.Field("delay", delay_);
    fields.Field("resetAlpha", resetAlpha_);
    platform::ReadEase(fields, "ease", ease_);
}

void DoFadeCanvasGroup::ResetAction() {
    BaseWaitFlowAction::ResetAction();
    // Completing writes the old fade's final alpha, so it must come before the reset to the
    // opposite end: 0 for a fade to 1.
    tween_.Kill(/*complete=*/true);
    if (resetAlpha_ && target_ != nullptr) {
        target_->SetAlpha(1.0f - to_);
    }
}

platform::Routine DoFadeCanvasGroup::GetActionEnumerator() {
    ResetAction();
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    if (target_ != nullptr && tweens != nullptr) {
        tween_ = tweens->Fade(*target_, to_, duration_).SetDelay(delay_).SetEase(ease_);
    } else if (target_ != nullptr) {
        target_->SetAlpha(to_);
    }
    co_await WaitRoutine();
}

}  // namespace TesselModules::FlowActions
