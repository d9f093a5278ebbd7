/*
 * Shows the save controller's current notice in one text line and hides it again after a delay or
 * on dismissal. The raised event and the component's start both lead to ShowCurrentNotice, which
 * reads the notice from SaveController instead of receiving it, so one raised before this
 * component listened is still found. The hide_ handle ties the steps together: a new showing or a
 * dismissal stops the countdown that is running.
 */
#include "ui/hud/SaveNoticeLine.h"

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveNotice.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

namespace Brimvale::UI {

using Controllers::Project::SaveController;
using Controllers::Project::SaveNoticeEvent;

void SaveNoticeLine::Configure(platform::FieldReader& fields) {
    fields.Reference("line", line_);
    fields.Reference("text", text_);
    fields.Field("showSeconds", showSeconds_);
}

void SaveNoticeLine::OnEnable() {
    EventsController::RegisterListener(SaveNoticeEvent::NoticeRaised, this,
                                       &SaveNoticeLine::ShowCurrentNotice);
}

void SaveNoticeLine::OnDisable() {
    EventsController::UnregisterListener(SaveNoticeEvent::NoticeRaised, this,
                                         &SaveNoticeLine::ShowCurrentNotice);
}

bool SaveNoticeLine::IsShown() const {
    return line_ != nullptr && line_->activeSelf();
}

void SaveNoticeLine::ShowCurrentNotice() {
    const SaveController* save = SaveController::Instance();
    if (save == nullptr || !save->Notice() || line_ == nullptr || text_ == nullptr) {
        return;
    }
    const Controllers::Project::SaveNotice& notice = *save->Notice();
    if (!notice.term.empty()) {
        // An earlier notice without a term may have switched the localized text off, so it is
        // switched on again before use.
        text_->SetEnabled(true);
        text_->Set(notice.term, notice.arguments, "");
    } else if (auto* text = text_->gameObject().GetComponent<platform::ui::Text>()) {
        // A notice without a term shows its own words.
        text_->SetEnabled(false);
        text->SetText(notice.text);
    }
    line_->SetActive(true);
    // The old countdown must stop first: with 8 seconds set, a notice raised 6 seconds into an
    // earlier one would otherwise vanish after 2.
    hide_.Stop();
    hide_ = StartRoutine(HideLater());
}

void SaveNoticeLine::Dismiss() {
    hide_.Stop();
    if (line_ != nullptr) {
        line_->SetActive(false);
    }
}

void SaveNoticeLine::Call(std::string_view method) {
    if (method == "Dismiss") {
        Dismiss();
    }
}

platform::Routine SaveNoticeLine::HideLater() {
    co_await platform::WaitForSeconds(showSeconds_);
    if (line_ != nullptr) {
        line_->SetActive(false);
    }
}

}  // namespace Brimvale::UI
