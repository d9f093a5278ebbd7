/*
 * Runs a view's show and hide through two flow actions taken from its fields. Only the hide
 * reports its end; a missing show action just means no animation.
 */
#include "ui/views/ShowHideViewTween.h"

#include "platform/scene/FieldReader.h"
#include "tutorial/flow/FlowActionsController.h"
#include "tutorial/flow/SlideActions.h"

namespace Brimvale::UI {

void ShowHideViewTween::Configure(platform::FieldReader& fields) {
    fields.Reference("doShowUI", doShowUI_);
    fields.Reference("doHideUI", doHideUI_);
}

void ShowHideViewTween::StartHideTween(std::function<void()> onComplete) {
    // Without a controller to run the slide, the hide must still finish.
    if (doHideUI_ == nullptr ||
        TesselModules::FlowActions::FlowActionsController::Instance() == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // The callback is in place before Play, so even a slide that ends at once can report its end.
    doHideUI_->SetCompletionCallback(std::move(onComplete));
    doHideUI_->Play();
}

void ShowHideViewTween::StartShowTween() {
    if (doShowUI_ != nullptr) {
        doShowUI_->Play();
    }
}

}  // namespace Brimvale::UI
