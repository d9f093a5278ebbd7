/*
 * Fills the statistics panel by polling the gameplay controllers. StatsView makes a row for each
 * section flagged for this view once loading ends, keeps the rows in a list, and has them refresh
 * their texts on a frame interval, before showing and after a language change. The rows hold plain
 * section pointers, so each refresh first checks them against the registry and drops the whole
 * list if one no longer matches. The gauges run on their own: each reads the controllers its type
 * needs and shares nothing with the rows.
 */
#include "ui/panels/StatsView.h"

#include <algorithm>
#include <string>

#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/SceneEvent.h"
#include "core/TimeUtil.h"
#include "data/SectionData.h"
#include "economy/GameControllerEvent.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/IProfitableSection.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {

using Controllers::Gameplay::ClientsController;
using Controllers::Gameplay::DemonsSpawnerController;
using Controllers::Gameplay::GameControllerEvent;
using Controllers::Gameplay::SectionsController;
using Utils::Extensions;

// Counts on across all rows and is not reset with the list, so rebuilt rows continue the sequence
// instead of starting at the first background.
int StatsViewItem::backgroundCounter_ = 0;

void StatsViewItem::Configure(platform::FieldReader& fields) {
    fields.Reference("title", title_);
    fields.Reference("valueText", valueText_);
    fields.Reference("profitsText", profitsText_);
    fields.Reference("customersCapacityText", customersCapacityText_);
    fields.Reference("levelText", levelText_);
    fields.Reference("lessProfitableContainer", lessProfitableContainer_);
    fields.Reference("bestDepartmentContainer", bestDepartmentContainer_);
    fields.Reference("needsAttentionContainer", needsAttentionContainer_);
    fields.Reference("goodProfitsContainer", goodProfitsContainer_);
    fields.Reference("icon", icon_);
    fields.References("backgrounds", backgrounds_);
}

// Binds the row to a section and shows exactly one background, chosen by the running counter. With
// three backgrounds, a counter of 3 gives 3 % 3 = 0, so the fourth row looks like the first. The
// texts are left alone until UpdateView runs.
void StatsViewItem::Set(Components::SectionBase* section) {
    section_ = section;
    // An empty list has to be skipped, because the modulo below would divide by zero.
    if (!backgrounds_.empty()) {
        const size_t chosen = static_cast<size_t>(backgroundCounter_++) % backgrounds_.size();
        for (size_t i = 0; i < backgrounds_.size(); ++i) {
            ShowObject(&backgrounds_[i]->gameObject(), i == chosen);
        }
    }
}

// Shows at most one of the four containers. None equals none of the compared types, so passing it
// hides them all.
void StatsViewItem::ShowContainer(InfoContainerType type) {
    ShowObject(lessProfitableContainer_, type == InfoContainerType::LessProfitable);
    ShowObject(bestDepartmentContainer_, type == InfoContainerType::BestDepartment);
    ShowObject(needsAttentionContainer_, type == InfoContainerType::NeedsAttention);
    ShowObject(goodProfitsContainer_, type == InfoContainerType::GoodProfits);
}

// Called by StatsView rather than by the row's own frame update, so an inactive row can still be
// brought back. A section that is not bought keeps its row, only hidden, and the row appears at
// the first refresh after the purchase without the list being rebuilt.
void StatsViewItem::UpdateView() {
    const bool shown = section_ != nullptr && section_->IsBought();
    ShowObject(&gameObject(), shown);
    const SectionsController* registry = SectionsController::Instance();
    // Visibility has already been set at this point. A missing registry or missing section data
    // only stops the texts, which then keep their last contents.
    if (!shown || registry == nullptr || section_->Data() == nullptr) {
        return;
    }
    const Data::SectionData& data = *section_->Data();
    const auto& terms = engine().Facility<platform::Localization>();
    ShowText(title_, terms.Get(data.sectionName));
    // The sprite is set only while the image has none, so one that is already there is kept on
    // later refreshes.
    if (icon_ != nullptr && icon_->sprite() == nullptr) {
        icon_->SetSprite(data.icon);
    }
    ShowContainer(InfoContainerType::None);
    // The section's interfaces decide which texts are written. This test and the one for
    // SectionUniversal are independent: a section can pass both, and one that fails a test leaves
    // those texts untouched.
    if (const auto* profitable = dynamic_cast<const Components::IProfitableSection*>(section_)) {
        ShowText(levelText_, Extensions::ToGoodString(profitable->ProfitLevel()));
        ShowText(profitsText_,
                 terms.Get("StatsViewItemProfits") + " " +
                     Extensions::ToMoneyString(
                         registry->GetMoneyEarningsPerMinute(section_->Type()), 1.0f, false) +
                     "/min");
        ShowText(valueText_, terms.Get("StatsViewItemValue") + " " +
                                 Extensions::ToMoneyString(
                                     SectionsController::GetProfit(profitable), 1.0f, false));
    }
    if (const auto* universal = dynamic_cast<const Components::SectionUniversal*>(section_)) {
        ShowText(customersCapacityText_,
                 terms.Get("StatsViewItemCustomersCapacity") + " " +
                     Extensions::ToGoodString(
                         SectionsController::GetCustomersServedPerMinute(universal)) +
                     "/min");
    }
}

// The type read here steers both ShowTitle and Update. A bar left at None gets neither a title nor
// a value.
void StatsViewItemBar::Configure(platform::FieldReader& fields) {
    fields.Enum("statsBarType", statsBarType_,
                {{"None", StatsBarType::None},
                 {"GainsPerCustomer", StatsBarType::GainsPerCustomer},
                 {"CustomersBuying", StatsBarType::CustomersBuying},
                 {"CustomerCapacity", StatsBarType::CustomerCapacity},
                 {"MinionsUsage", StatsBarType::MinionsUsage},
                 {"ParkEntranceOccupancy", StatsBarType::ParkEntranceOccupancy}});
    fields.Reference("titleText", titleText_);
    fields.Reference("valueText", valueText_);
    fields.Reference("bar", bar_);
    fields.Color("colorBlue", colorBlue_);
    fields.Color("colorOrange", colorOrange_);
    fields.Color("colorRed", colorRed_);
}

// For None the term stays null and the title text is not touched. A new bar type needs a case here
// and another in Update, since the two switches are separate.
void StatsViewItemBar::ShowTitle() {
    const char* term = nullptr;
    switch (statsBarType_) {
        case StatsBarType::GainsPerCustomer:
            term = "StatsViewGainsPerCustomer";
            break;
        case StatsBarType::CustomersBuying:
            term = "StatsViewCustomersBuying";
            break;
        case StatsBarType::CustomerCapacity:
            term = "StatsViewCustomersCapacity";
            break;
        case StatsBarType::MinionsUsage:
            term = "StatsViewParkingUsage";
            break;
        case StatsBarType::ParkEntranceOccupancy:
            term = "StatsViewParkEntranceOccupancy";
            break;
        case StatsBarType::None:
            break;
    }
    if (term != nullptr) {
        ShowText(titleText_, engine().Facility<platform::Localization>().Get(term));
    }
}

// Expresses the load only through the bar's colour: step 2 is red, step 1 orange and any other
// step blue. The limits between the steps are set by PanelTexts::LoadStep, with 1.0 passed as the
// full load.
void StatsViewItemBar::ShowRatio(double ratio) {
    if (bar_ == nullptr) {
        return;
    }
    const int step = PanelTexts::LoadStep(ratio, 1.0);
    const glm::vec4& color = step == 2 ? colorRed_ : step == 1 ? colorOrange_ : colorBlue_;
    // The colour is compared first, so repeated polls at the same step do not set it again.
    if (bar_->color() != color) {
        bar_->SetColor(color);
    }
}

// The language check stands before the frame gate, so a new title does not wait for the next value
// refresh.
void StatsViewItemBar::Update() {
    // The title is the bar type's term, shown again in a new language.
    if (language_.Changed(engine())) {
        ShowTitle();
    }
    if (!Utils::TimeUtil::WaitForFrames(10)) {
        return;
    }
    const SectionsController* registry = SectionsController::Instance();
    const ClientsController* clients = ClientsController::Instance();
    const DemonsSpawnerController* spawner = DemonsSpawnerController::Instance();
    // Each case tests only the controllers it reads. If one is missing, the text and colour keep
    // what the last successful poll put there.
    switch (statsBarType_) {
        case StatsBarType::GainsPerCustomer:
            if (registry != nullptr) {
                ShowText(valueText_,
                         Extensions::ToMoneyString(registry->GetTotalProfit(), 1.0f, false));
            }
            break;
        case StatsBarType::CustomersBuying:
            if (clients != nullptr) {
                ShowText(valueText_, "<sprite=3> " + Extensions::ToGoodString(
                                                         clients->GetClientsCountWaitsInQueue()));
            }
            break;
        case StatsBarType::CustomerCapacity:
            if (registry != nullptr) {
                ShowText(valueText_, "<sprite=3> " +
                                         Extensions::ToGoodString(
                                             registry->GetTotalCustomersServedPerMinute()) +
                                         "/min");
            }
            break;
        case StatsBarType::MinionsUsage:
            if (spawner != nullptr) {
                ShowText(valueText_,
                         PanelTexts::Occupancy(spawner->GetDemonsOccupancyRateString()));
                // The text and the colour come from two calls, the controller's ready-made string
                // and its numeric rate, so a change to one must be matched in the other.
                ShowRatio(spawner->GetDemonsOccupancyRateValue());
            }
            break;
        case StatsBarType::ParkEntranceOccupancy:
            if (clients != nullptr && registry != nullptr) {
                const int waiting = clients->GetTotalClientsCountWaitsInParkEntranceQueue();
                ShowText(valueText_, Extensions::ToGoodString(waiting));
                // The load is the time in minutes the entrance needs to clear its queue: 6 waiting
                // at 12 per minute gives 0.5, and 18 waiting gives 1.5. The rate is a double, so
                // the fraction survives, and a rate of zero is kept away from the division.
                const double perMinute = registry->GetTotalParkEntranceCustomersServedPerMinute();
                // No entrance throughput with clients waiting is as full as it gets.
                ShowRatio(perMinute > 0 ? waiting / perMinute : (waiting > 0 ? 1.0 : 0.0));
            }
            break;
        case StatsBarType::None:
            break;
    }
}

// Handlers are registered under string names, so a name changed here must also change wherever it
// is called from.
StatsView::StatsView() {
    AddCall("OnButtonClose", [this] { Hide(); });
    AddCall("OnButtonOffice", [] {
        // Without a canvas controller the press does nothing.
        if (auto* views = Controllers::Project::CanvasController::Instance()) {
            views->ChangeViewTo("BuildSectionView");
        }
    });
    // Already shown: nothing to do.
    AddCall("OnButtonStatistics", [] {});
}

void StatsView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("content", content_);
    fields.Field("rowTemplate", rowTemplate_);
}

void StatsView::Awake() {
    BaseView::Awake();
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &StatsView::OnPostEverythingLoaded);
    EventsController::RegisterListener(GameControllerEvent::GameReseted, this,
                                       &StatsView::OnGameReseted);
}

// Mirrors Awake: the event, object and method must be the same as those registered there. A
// listener left behind would still refer to this view after its destruction.
void StatsView::OnDestroy() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &StatsView::OnPostEverythingLoaded);
    EventsController::UnregisterListener(GameControllerEvent::GameReseted, this,
                                         &StatsView::OnGameReseted);
}

// True when every row's section is still in the registry's list. Only the pointers are compared
// and the sections are not dereferenced, which matters because a stale row may point to one that
// is gone. An empty row list counts as matching, while a missing registry does not.
bool StatsView::RowsOfThisResort() const {
    const SectionsController* registry = SectionsController::Instance();
    if (registry == nullptr) {
        return false;
    }
    const auto& sections = registry->Sections();
    return std::ranges::all_of(items_, [&](const StatsViewItem* item) {
        return std::ranges::find(sections, item->section()) != sections.end();
    });
}

// May run more than once. Stale rows are dropped first, and if valid rows remain the non-empty
// list ends the method, so no section gets a second row.
void StatsView::OnPostEverythingLoaded() {
    if (!RowsOfThisResort()) {
        OnGameReseted();
    }
    const SectionsController* registry = SectionsController::Instance();
    if (registry == nullptr || content_ == nullptr || !items_.empty()) {
        return;
    }
    for (Components::SectionBase* section : registry->SectionsSorted()) {
        const Data::SectionData* data = section->Data();
        // Being bought is not a condition here. Such sections get their row now, and UpdateView
        // hides it until the purchase.
        if (data == nullptr || !data->isVisibleInStatsView) {
            continue;
        }
        platform::GameObject* row = engine().Instantiate(rowTemplate_, content_);
        auto* item = row != nullptr ? row->GetComponent<StatsViewItem>() : nullptr;
        // The same template serves every section, so one failure ends the loop instead of being
        // repeated for the rest.
        if (item == nullptr) {
            break;
        }
        row->SetName(std::string(Data::SectionTypeName(section->Type())));
        // This only binds the section and picks the background; the texts follow with the next
        // RefreshRows.
        item->Set(section);
        items_.push_back(item);
    }
}

// Besides answering the reset event, this is called directly to discard stale rows. Clearing the
// list removes the pointers to destroyed rows and also lets OnPostEverythingLoaded build again, as
// it builds only into an empty list.
void StatsView::OnGameReseted() {
    for (StatsViewItem* item : items_) {
        // The row is made inactive first, so it is out of sight however late the engine removes
        // it.
        item->gameObject().SetActive(false);
        engine().Destroy(item->gameObject());
    }
    items_.clear();
}

// The check has to come before the loop, because UpdateView dereferences each row's section. One
// stale row discards them all, and the list then stays empty until OnPostEverythingLoaded runs
// again.
void StatsView::RefreshRows() {
    if (!RowsOfThisResort()) {
        OnGameReseted();
        return;
    }
    for (StatsViewItem* item : items_) {
        item->UpdateView();
    }
}

void StatsView::Update() {
    if (Utils::TimeUtil::WaitForFrames(6)) {
        RefreshRows();
    }
}

// The language watch is asked first, so it is polled on hidden frames too. A hidden view can skip
// the redraw because OnBeforeShowing refreshes the rows anyway.
void StatsView::LateUpdate() {
    if (language_.Changed(engine()) && IsVisible()) {
        RefreshRows();
    }
}

}  // namespace Brimvale::UI
