/*
 * Implements simple actions whose effect happens when their routine is run, not when they are
 * configured. Each routine ends by waiting one frame, even with no target set, so a sequence never
 * stalls on a missing reference. CanvasGroupInitializer is not a flow action: it acts once, in
 * Start.
 */
#include "tutorial/flow/BasicActions.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace TesselModules::FlowActions {

void DoWaitForSeconds::Configure(platform::FieldReader& fields) {
    fields.Field("seconds", seconds_);
}

platform::Routine DoWaitForSeconds::GetActionEnumerator() {
    co_await platform::WaitForSeconds(seconds_);
    // The extra frame comes on top of the delay, so even 0 seconds does not finish within the same
    // frame.
    co_await platform::NextFrame();
}

void DoSetObjectActive::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("active", active_);
}

platform::Routine DoSetObjectActive::GetActionEnumerator() {
    if (target_ != nullptr) {
        target_->SetActive(active_);
    }
    co_await platform::NextFrame();
}

void DoCanvasGroupInteractable::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("interactable", interactable_);
}

platform::Routine DoCanvasGroupInteractable::GetActionEnumerator() {
    if (target_ != nullptr) {
        target_->SetInteractable(interactable_);
        // Switched together with interactivity, so a disabled group also lets the pointer through
        // to what lies behind it. Its alpha is left alone.
        target_->SetBlocksRaycasts(interactable_);
    }
    co_await platform::NextFrame();
}

void CanvasGroupInitializer::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("hideOnStart", hideOnStart_);
}

void CanvasGroupInitializer::Start() {
    if (target_ == nullptr) {
        return;
    }
    // With hideOnStart_ set this gives alpha 0, not interactable and no raycasts; the default
    // gives alpha 1 and both on.
    target_->SetAlpha(hideOnStart_ ? 0.0f : 1.0f);
    target_->SetInteractable(!hideOnStart_);
    target_->SetBlocksRaycasts(!hideOnStart_);
}

}  // namespace TesselModules::FlowActions
