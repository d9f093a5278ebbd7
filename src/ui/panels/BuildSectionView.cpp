/*
 * Builds the list in which sections are bought and keeps its rows current. When everything is
 * loaded, one row is instantiated per listed section, in the registry's sorted order, then given
 * its section and drawn. Rows hold plain pointers to sections, so before a refresh the view checks
 * that the registry still has them all and otherwise drops the whole list. Refreshes come before
 * showing, after a purchase, on a language change and on each fixed step while visible.
 * BuildRowPresenter decides whether a row can be pressed and carries out the press.
 */
#include "ui/panels/BuildSectionView.h"

#include <algorithm>

#include "core/EventsController.h"
#include "core/RaycastInputControllerEvent.h"
#include "core/SceneEvent.h"
#include "data/SectionData.h"
#include "economy/GameControllerEvent.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"
#include "ui/input/ClickableObjective.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/panels/UpgradePanelPresenter.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {

using Controllers::Gameplay::GameControllerEvent;
using Controllers::Gameplay::SectionsController;
using Controllers::Gameplay::SectionsControllerEvent;

// Dropping the rows does not reset this, so the next list carries on the cycle: after seven rows
// with three backgrounds, the next row takes index 7 % 3 = 1.
int BuildSectionViewItem::backgroundCounter_ = 0;

void BuildSectionViewItem::Configure(platform::FieldReader& fields) {
    fields.Reference("title", title_);
    fields.Reference("description", description_);
    fields.Reference("buyPrice", buyPrice_);
    fields.Reference("boughtImage", boughtImage_);
    fields.Reference("icon", icon_);
    fields.Reference("buildButton", buildButton_);
    fields.Reference("uiEffect", uiEffect_);
    fields.References("backgrounds", backgrounds_);
}

void BuildSectionViewItem::Call(std::string_view method) {
    if (method == "OnButtonBuild") {
        OnButtonBuild();
    }
}

// Each call uses up one turn of the shared background counter, so a row should be set once;
// UpdateView is the part to repeat.
void BuildSectionViewItem::Set(Components::SectionBase* section) {
    section_ = section;
    if (!backgrounds_.empty()) {
        // The counter is read, then raised: at 4 with three backgrounds this picks index 1 and
        // leaves 5. The empty check above prevents a modulo by zero.
        const size_t chosen = static_cast<size_t>(backgroundCounter_++) % backgrounds_.size();
        for (size_t i = 0; i < backgrounds_.size(); ++i) {
            ShowObject(&backgrounds_[i]->gameObject(), i == chosen);
        }
    }
}

void BuildSectionViewItem::UpdateView() {
    const Data::SectionData* data = section_ != nullptr ? section_->Data() : nullptr;
    if (data == nullptr) {
        return;
    }
    const auto& terms = engine().Facility<platform::Localization>();
    ShowText(title_, terms.Get(data->sectionName));
    ShowText(description_, terms.Get(data->buildViewDescription));
    ShowText(buyPrice_, PanelTexts::BuyCaption(terms, data->buyPrice));
    // Set only while the image has no sprite, so the frequent refreshes do not assign it again and
    // a sprite already on the template is kept.
    if (icon_ != nullptr && (icon_->sprite() == nullptr)) {
        icon_->SetSprite(data->icon);
    }
    // One answer drives both the button and the effect object, which is shown exactly when the row
    // cannot be pressed.
    const bool interactable = BuildRowPresenter::Interactable(*section_);
    if (buildButton_ != nullptr) {
        if (buildButton_->interactable() != interactable) {
            buildButton_->SetInteractable(interactable);
        }
        // The button and the bought image are opposites: buying the section hides one and shows
        // the other.
        ShowObject(&buildButton_->gameObject(), !section_->IsBought());
    }
    ShowObject(uiEffect_, !interactable);
    ShowObject(boughtImage_, section_->IsBought());
}

void BuildSectionViewItem::OnButtonBuild() {
    // Redraws at once only if the press succeeded; a refused press leaves the row as it was.
    if (section_ != nullptr && BuildRowPresenter::Press(*section_)) {
        UpdateView();
    }
}

BuildSectionView::BuildSectionView() {
    AddCall("OnButtonClose", [this] { Hide(); });
    AddCall("OnButtonStatistics", [] {
        if (auto* views = Controllers::Project::CanvasController::Instance()) {
            views->ChangeViewTo("StatsView");
        }
    });
}

void BuildSectionView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("content", content_);
    fields.Field("rowTemplate", rowTemplate_);
}

// Every registration here needs its counterpart in OnDestroy, with the same event and the same
// method.
void BuildSectionView::Awake() {
    BaseView::Awake();
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &BuildSectionView::OnPostEverythingLoaded);
    EventsController::RegisterListener(GameControllerEvent::GameReseted, this,
                                       &BuildSectionView::OnGameReseted);
    EventsController::RegisterListener(SectionsControllerEvent::SectionBought, this,
                                       &BuildSectionView::RefreshRows);
    EventsController::RegisterListener(
        Controllers::RaycastInputControllerEvent::OtherClickableObjectiveClicked, this,
        &BuildSectionView::OnObjectiveClicked);
}

// Mirrors Awake, so that no event is delivered to a view that has been destroyed.
void BuildSectionView::OnDestroy() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &BuildSectionView::OnPostEverythingLoaded);
    EventsController::UnregisterListener(GameControllerEvent::GameReseted, this,
                                         &BuildSectionView::OnGameReseted);
    EventsController::UnregisterListener(SectionsControllerEvent::SectionBought, this,
                                         &BuildSectionView::RefreshRows);
    EventsController::UnregisterListener(
        Controllers::RaycastInputControllerEvent::OtherClickableObjectiveClicked, this,
        &BuildSectionView::OnObjectiveClicked);
}

// Compares addresses only and never looks inside a row's section, so it can be asked even when
// those sections are gone. One unknown section makes the answer false, an empty list counts as
// true, and without a registry it is false.
bool BuildSectionView::RowsOfThisResort() const {
    const SectionsController* registry = SectionsController::Instance();
    if (registry == nullptr) {
        return false;
    }
    const auto& sections = registry->Sections();
    return std::ranges::all_of(items_, [&](const BuildSectionViewItem* item) {
        return std::ranges::find(sections, item->Section()) != sections.end();
    });
}

void BuildSectionView::OnPostEverythingLoaded() {
    const SectionsController* registry = SectionsController::Instance();
    // Stale rows go first, because the check below takes any remaining row as proof that the list
    // is already built. That check also keeps a repeated event from adding every section twice.
    if (!RowsOfThisResort()) {
        OnGameReseted();
    }
    if (registry == nullptr || content_ == nullptr || !items_.empty()) {
        return;
    }
    for (Components::SectionBase* section : registry->SectionsSorted()) {
        const Data::SectionData* data = section->Data();
        if (data == nullptr || !data->isVisibleInSectionBuildView) {
            continue;
        }
        platform::GameObject* row = engine().Instantiate(rowTemplate_, content_);
        auto* item = row != nullptr ? row->GetComponent<BuildSectionViewItem>() : nullptr;
        if (item == nullptr) {
            // All rows come from the same template, so one without the item component ends the
            // loop; the rows made so far stay.
            break;
        }
        row->SetName(std::string(Data::SectionTypeName(section->Type())));
        // The section must be set before the first UpdateView, which returns early without one.
        item->Set(section);
        item->UpdateView();
        items_.push_back(item);
    }
}

void BuildSectionView::OnGameReseted() {
    for (BuildSectionViewItem* item : items_) {
        // Switched off first, so the row disappears at once whenever the destruction itself takes
        // effect.
        item->gameObject().SetActive(false);
        engine().Destroy(item->gameObject());
    }
    // Leaves no pointers to destroyed rows for later refreshes or lookups, and lets the next
    // PostEverythingLoaded build a new list.
    items_.clear();
}

void BuildSectionView::OnObjectiveClicked(const std::any& payload) {
    // The pointer form of any_cast yields null on another payload type instead of throwing. The
    // payload must hold exactly a ClickableObjective*, hence the second null test on the pointer
    // inside.
    auto* const* clicked = std::any_cast<Components::ClickableObjective*>(&payload);
    if (clicked == nullptr || *clicked == nullptr ||
        (*clicked)->Type() != Components::ObjectiveType::Office) {
        return;
    }
    if (auto* views = Controllers::Project::CanvasController::Instance()) {
        views->ChangeViewTo(TypeName());
    }
}

void BuildSectionView::RefreshRows() {
    // Another scene's sections (a test level loaded over the resort) leave these rows stale.
    if (!RowsOfThisResort()) {
        // After this the list stays empty until PostEverythingLoaded arrives again; nothing is
        // rebuilt from here.
        OnGameReseted();
        return;
    }
    for (BuildSectionViewItem* item : items_) {
        item->UpdateView();
    }
}

// Whether a row can be pressed may change without a purchase event, so an open list is refreshed
// on each fixed step.
void BuildSectionView::FixedUpdate() {
    if (IsVisible()) {
        RefreshRows();
    }
}

BuildSectionViewItem* BuildSectionView::GetItemBySectionType(Data::SectionType type) const {
    for (BuildSectionViewItem* item : items_) {
        if (item->Section() != nullptr && item->Section()->Type() == type) {
            return item;
        }
    }
    return nullptr;
}

// Hidden rows can wait for their new texts, since OnBeforeShowing refreshes them.
void BuildSectionView::LateUpdate() {
    if (language_.Changed(engine()) && IsVisible()) {
        RefreshRows();
    }
}

}  // namespace Brimvale::UI
