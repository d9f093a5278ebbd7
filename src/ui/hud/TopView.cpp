/*
 * Connects the top row's buttons to the panels they open and passes quest notices on to
 * QuestToastsView. Content reaches the methods by name through calls_, which the constructor fills
 * before any lookup can happen.
 */
#include "ui/hud/TopView.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/hud/OpenView.h"
#include "ui/quests/QuestToastsView.h"

namespace Brimvale::UI {

TopView::TopView() {
    // These strings are the names content uses, so renaming one here means changing the content
    // too.
    calls_.Add("OnButtonCities", [this] { OnButtonCities(); });
    calls_.Add("OnButtonStatistics", [this] { OnButtonStatistics(); });
    calls_.Add("OnButtonTasks", [this] { OnButtonTasks(); });
    calls_.Add("Show", [this] { Show(); });
    calls_.Add("Hide", [this] { Hide(); });
}

void TopView::Configure(platform::FieldReader& fields) {
    fields.Reference("questToasts", questToasts_);
    fields.Reference("questButtonExMark", questButtonExMark_);
    fields.Reference("btnPrestige", btnPrestige_);
}

void TopView::Start() {
    // Waits for Start because Configure must have read both references; if either is missing,
    // nothing is handed over.
    if (questToasts_ != nullptr && questButtonExMark_ != nullptr) {
        questToasts_->SetQuestButtonExMark(questButtonExMark_);
    }
}

void TopView::ShowNewQuestToast() {
    if (questToasts_ != nullptr) {
        questToasts_->ShowNewQuestToast();
    }
}

void TopView::OnButtonCities() {
    OpenView("ResortView");
}

void TopView::OnButtonStatistics() {
    OpenView("StatsView");
}

void TopView::OnButtonTasks() {
    OpenView("QuestsView");
}

}  // namespace Brimvale::UI
