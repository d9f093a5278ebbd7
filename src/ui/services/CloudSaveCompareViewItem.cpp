/*
 * Draws one side of the save comparison. Set summarises and formats the document through the
 * presenter's static functions and gives each text to Show, which skips elements that were not
 * wired; Clear hides the container. Clicks arrive by method name through Call and go to the
 * callback set by the owner, so the item carries out no choice itself.
 */
#include "ui/services/CloudSaveCompareViewItem.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LocalizedText.h"
#include "ui/LocalisedText.h"
#include "ui/services/CloudSaveComparePresenter.h"

namespace Brimvale::UI {

void CloudSaveCompareViewItem::Configure(platform::FieldReader& fields) {
    fields.Field("isCloud", isCloud_);
    fields.Reference("title", title_);
    fields.Reference("btnText", btnText_);
    fields.Reference("compareContainer", compareContainer_);
    fields.Reference("playTimeText", playTimeText_);
    fields.Reference("moneyText", moneyText_);
    fields.Reference("resortText", resortText_);
    fields.Reference("resortNameText", resortNameText_);
    fields.Reference("savedAtText", savedAtText_);
}

void CloudSaveCompareViewItem::Set(const Controllers::Project::FileDataObject& saveData,
                                   bool isCloud) {
    // Overrides the value read in Configure: the caller decides which side this is.
    isCloud_ = isCloud;
    const auto texts =
        CloudSaveComparePresenter::TextsOf(CloudSaveComparePresenter::Summarise(saveData), isCloud);
    Show(title_, texts.title);
    Show(btnText_, texts.button);
    Show(playTimeText_, texts.playTime);
    Show(moneyText_, texts.money);
    Show(resortText_, texts.resort);
    Show(resortNameText_, texts.resortName);
    Show(savedAtText_, texts.savedAt);
    // Undoes an earlier Clear, and comes after the texts so that the container appears already
    // filled.
    if (compareContainer_ != nullptr) {
        compareContainer_->SetActive(true);
    }
}

void CloudSaveCompareViewItem::Clear() {
    if (compareContainer_ != nullptr) {
        // The texts keep their last terms while hidden; the next Set rewrites them before showing
        // the container.
        compareContainer_->SetActive(false);
    }
}

void CloudSaveCompareViewItem::OnButtonClick() {
    if (onClick_) {
        onClick_();
    }
}

void CloudSaveCompareViewItem::Call(std::string_view method) {
    // Other method names are ignored.
    if (method == "OnButtonClick") {
        OnButtonClick();
    }
}

void CloudSaveCompareViewItem::Show(platform::ui::LocalizedText* text,
                                    const LocalisedText& content) {
    if (text == nullptr) {
        return;
    }
    // A fact the document cannot tell (the resort's name without the resort chain) is not shown.
    text->gameObject().SetActive(!content.term.empty());
    // The hidden element keeps its old term, and a later call with a real term switches it on
    // again.
    if (content.term.empty()) {
        return;
    }
    text->SetTerm(content.term);
    text->SetArguments(content.arguments);
}

}  // namespace Brimvale::UI
