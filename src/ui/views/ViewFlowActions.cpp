/*
 * Shows or hides a view as one step of a flow. The call is made at once and the action then lasts
 * one frame, with or without a view; it does not wait for the view's animation.
 */
#include "ui/views/ViewFlowActions.h"

#include "platform/scene/FieldReader.h"
#include "ui/views/BaseView.h"

namespace Brimvale::UI {

void DoShowView::Configure(platform::FieldReader& fields) {
    fields.Reference("view", view_);
}

platform::Routine DoShowView::GetActionEnumerator() {
    if (view_ != nullptr) {
        view_->Show();
    }
    co_await platform::NextFrame();
}

void DoHideView::Configure(platform::FieldReader& fields) {
    fields.Reference("view", view_);
    fields.Field("useTween", useTween_);
}

platform::Routine DoHideView::GetActionEnumerator() {
    if (view_ != nullptr) {
        view_->Hide(useTween_);
    }
    co_await platform::NextFrame();
}

}  // namespace Brimvale::UI
