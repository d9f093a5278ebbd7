/*
 * Shared behaviour of the section panels, from selection to display. A selection event reaches
 * OnSelectedSectionChanged, which hands an accepted section to the presenter and asks the canvas
 * controller for this view; OnBeforeShowing then has the derived panel's UpdateView write
 * everything. UpdateView can draw on the Show helpers here, which read the presenter's offers and
 * the section's profit data. PressTrack sends a press the other way and refreshes after it.
 */
#include "ui/panels/SectionPanelView.h"

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/SceneEvent.h"
#include "data/SectionData.h"
#include "economy/GameControllerEvent.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/IProfitableSection.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {

using Controllers::Gameplay::SectionsController;

// Registers the close action under the name content calls it by. Hiding leaves the section in the
// presenter.
SectionPanelView::SectionPanelView() {
    AddCall("OnButtonClose", [this] { Hide(); });
}

// A derived panel with its own fields must call this from its Configure. Several references, such
// as standsText_, customersText_ and nextBonusContainer_, are only loaded here; writing to them is
// left to the derived panels.
void SectionPanelView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("nameText", nameText_);
    fields.Reference("levelText", levelText_);
    fields.Reference("standsText", standsText_);
    fields.Reference("nextBonusText", nextBonusText_);
    fields.Reference("profitText", profitText_);
    fields.Reference("customersText", customersText_);
    fields.Reference("icon", icon_);
    fields.Reference("nextBonusBar", nextBonusBar_);
    fields.Reference("nextBonusContainer", nextBonusContainer_);
    fields.Reference("profitItem", profitItem_);
    fields.Reference("standsItem", standsItem_);
}

// Each registration here has its counterpart in OnDestroy with the same event, object and method.
// A listener added to one must be added to the other, or events would reach a destroyed panel.
void SectionPanelView::Awake() {
    BaseView::Awake();
    EventsController::RegisterListener(
        Controllers::Gameplay::SectionsControllerEvent::CurrentSelectedSectionChanged, this,
        &SectionPanelView::OnSelectedSectionChanged);
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &SectionPanelView::OnResortLoaded);
    EventsController::RegisterListener(Controllers::Gameplay::GameControllerEvent::GameReseted,
                                       this, &SectionPanelView::OnResortLoaded);
}

void SectionPanelView::OnDestroy() {
    EventsController::UnregisterListener(
        Controllers::Gameplay::SectionsControllerEvent::CurrentSelectedSectionChanged, this,
        &SectionPanelView::OnSelectedSectionChanged);
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &SectionPanelView::OnResortLoaded);
    EventsController::UnregisterListener(Controllers::Gameplay::GameControllerEvent::GameReseted,
                                         this, &SectionPanelView::OnResortLoaded);
}

// Serves both the end of loading and a game reset. Afterwards section() is null until the next
// accepted selection, which also keeps LateUpdate from redrawing.
void SectionPanelView::OnResortLoaded() {
    // The section shown belongs to the resort being left (or to a scene that was replaced).
    presenter_.SetSection(nullptr);
    Hide(false);
}

void SectionPanelView::OnSelectedSectionChanged() {
    const SectionsController* registry = SectionsController::Instance();
    Components::SectionBase* selected =
        registry != nullptr ? registry->CurrentSelectedSection() : nullptr;
    // Every section panel hears the same event, and Accepts picks the one that opens. Clearing the
    // selection, or selecting another kind, neither hides this panel nor changes its section.
    if (selected == nullptr || !Accepts(*selected)) {
        return;
    }
    // Must come before the view change, because showing runs UpdateView, which reads the
    // presenter; in the other order it would draw the previous section. Without a canvas
    // controller the section is stored but nothing opens.
    presenter_.SetSection(selected);
    if (auto* views = Controllers::Project::CanvasController::Instance()) {
        views->ChangeViewTo(TypeName());
    }
}

void SectionPanelView::LateUpdate() {
    // Changed comes first so that the watch takes in the new language even while the panel is
    // hidden. Nothing is lost by that, since OnBeforeShowing rewrites the texts anyway.
    if (language_.Changed(engine()) && IsVisible() && section() != nullptr) {
        UpdateView();
    }
}

const std::string& SectionPanelView::Term(const std::string& key) const {
    return engine().Facility<platform::Localization>().Get(key);
}

// Writes the caption only, from the offer the presenter already holds. The button is left to
// ShowTrackState, so an item needs both calls to be complete.
void SectionPanelView::ShowTrack(UpgradeViewItem* item, UpgradeTrack track, int stand) const {
    if (item == nullptr) {
        return;
    }
    const TrackOffer& offer = presenter_.Offer(track, stand);
    item->SetPrice(PanelTexts::UpgradeCaption(engine().Facility<platform::Localization>(),
                                              offer.price, offer.atMax));
}

void SectionPanelView::ShowTrackState(UpgradeViewItem* item, UpgradeTrack track, int stand) const {
    if (item != nullptr) {
        item->SetButtonInteractable(presenter_.Interactable(track, stand));
    }
}

// Without section data the name and picture keep what they showed before, while the level, bonus
// and profit are still written.
void SectionPanelView::ShowProfitFigures(const Components::IProfitableSection& section) {
    const Data::SectionData* data = section.Data();
    if (data != nullptr) {
        ShowText(nameText_, Term(data->sectionName));
        if (icon_ != nullptr) {
            icon_->SetSprite(data->icon);
        }
    }
    ShowText(levelText_, std::to_string(section.ProfitLevel()));
    ShowText(nextBonusText_,
             PanelTexts::NextBonus(
                 engine().Facility<platform::Localization>(),
                 SectionsController::GetNextBonusProfitLevelNumber(&section),
                 SectionsController::GetNextBonusProfitLevelMultiplierValue(&section)));
    ShowText(profitText_,
             Utils::Extensions::ToMoneyString(SectionsController::GetProfit(&section)));
    // The bar spans the stretch between two bonus levels: at level 30, with bonuses at 25 and 50,
    // it is (30 - 25) / 25 = 0.2 full. No label texts are passed, so the bar's labels stay as they
    // are.
    if (nextBonusBar_ != nullptr) {
        nextBonusBar_->SetValue(
            static_cast<float>(section.ProfitLevel()),
            static_cast<float>(SectionsController::GetPreviousBonusProfitLevelNumber(&section)),
            static_cast<float>(SectionsController::GetNextBonusProfitLevelNumber(&section)));
    }
}

// Refreshes only when the presenter reports that the press took effect; a refused press leaves the
// panel as it was.
void SectionPanelView::PressTrack(UpgradeTrack track, int stand) {
    if (presenter_.Press(track, stand)) {
        UpdateView();
    }
}

}  // namespace Brimvale::UI
