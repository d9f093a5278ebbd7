/*
 * Shows a bought attraction's figures, upgrade tracks and boosters, and lets the player step to
 * its neighbours. UpdateView redraws texts, tracks and boosters for the current section, and also
 * runs when a booster is upgraded; Update repeats only the track states and the two arrow buttons
 * while the panel is visible. Track buttons end in PressTrack, whereas the arrows end in Step,
 * which hides this panel and hands the neighbour to SectionsController as the new selection.
 */
#include "ui/panels/UpgradeSectionUniversalView.h"

#include "core/EventsController.h"
#include "core/TimeUtil.h"
#include "data/SectionData.h"
#include "data/UpgradeStandsData.h"
#include "meta/BoostersControllerEvents.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/SectionTrack.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "ui/panels/BoosterViews.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"

namespace Brimvale::UI {

using Components::SectionUniversal;
using Controllers::Gameplay::SectionsController;

UpgradeSectionUniversalView::UpgradeSectionUniversalView() {
    AddCall("OnButtonUpgradeProfits", &UpgradeSectionUniversalView::OnButtonUpgradeProfits);
    AddCall("OnButtonUpgradeStands", &UpgradeSectionUniversalView::OnButtonUpgradeStands);
    AddCall("OnButtonUpgradeProcessing", &UpgradeSectionUniversalView::OnButtonUpgradeProcessing);
    AddCall("OnButtonPrevious", &UpgradeSectionUniversalView::OnButtonPrevious);
    AddCall("OnButtonNext", &UpgradeSectionUniversalView::OnButtonNext);
}

void UpgradeSectionUniversalView::Configure(platform::FieldReader& fields) {
    SectionPanelView::Configure(fields);
    fields.Reference("descriptionText", descriptionText_);
    fields.Reference("processingTimeText", processingTimeText_);
    fields.Reference("processingLevelText", processingLevelText_);
    fields.Reference("processingItem", processingItem_);
    fields.Reference("buttonPrevious", buttonPrevious_);
    fields.Reference("buttonNext", buttonNext_);
    fields.References("boosterItems", boosterItems_);
}

void UpgradeSectionUniversalView::Awake() {
    SectionPanelView::Awake();
    // Registered from Awake to OnDestroy rather than per show, so the handler has to cope with
    // having no section.
    EventsController::RegisterListener(
        Controllers::Gameplay::BoostersControllerEventType::BoosterLevelUpgraded, this,
        &UpgradeSectionUniversalView::OnBoosterUpgraded);
}

void UpgradeSectionUniversalView::OnDestroy() {
    SectionPanelView::OnDestroy();
    EventsController::UnregisterListener(
        Controllers::Gameplay::BoostersControllerEventType::BoosterLevelUpgraded, this,
        &UpgradeSectionUniversalView::OnBoosterUpgraded);
}

// Checks for a section but not for visibility, so a hidden panel that still holds one is redrawn
// too.
void UpgradeSectionUniversalView::OnBoosterUpgraded() {
    if (section() != nullptr) {
        UpdateView();
    }
}

// Called with true from OnShow and false from OnHide, so the boosters' shine is switched together
// with the panel.
void UpgradeSectionUniversalView::SetShine(bool on) {
    for (BoosterItem* item : boosterItems_) {
        item->SetShine(on);
    }
}

// The type is tested first; IsBought then keeps attractions that are not yet bought out of this
// panel.
bool UpgradeSectionUniversalView::Accepts(const Components::SectionBase& section) const {
    return dynamic_cast<const SectionUniversal*>(&section) != nullptr && section.IsBought();
}

void UpgradeSectionUniversalView::UpdateView() {
    auto* section = dynamic_cast<SectionUniversal*>(this->section());
    if (section == nullptr) {
        return;
    }
    // The offer read further down comes from the presenter, so the refresh has to come first.
    presenter().Refresh();
    ShowProfitFigures(*section);
    const Data::SectionData* data = section->Data();
    if (data != nullptr) {
        ShowText(descriptionText_, Term(data->sectionDescription));
    }
    const auto* standsData = Components::SectionTrack<Data::UpgradeStandsData>(data);
    // A section without a stands track shows its level over a maximum of 0.
    ShowText(standsText_,
             PanelTexts::CountOverMax(section->StandsLevel(),
                                      standsData != nullptr ? standsData->MaxLevel() : 0));
    ShowText(processingTimeText_,
             Utils::TimeUtil::GetTimeFormat(
                 SectionsController::GetProcessingTimeWithFastProgressBonus(section)));
    ShowText(customersText_,
             PanelTexts::PerMinute(SectionsController::GetCustomersServedPerMinute(section)));
    ShowText(processingLevelText_, std::to_string(section->ProcessingLevel()));
    // At the last profit level there is no next bonus to announce, so its container is hidden.
    ShowObject(nextBonusContainer_, !presenter().Offer(UpgradeTrack::Profit).atMax);
    ShowTrack(profitItem_, UpgradeTrack::Profit);
    ShowTrack(standsItem_, UpgradeTrack::Stands);
    ShowTrack(processingItem_, UpgradeTrack::Processing);
    // The items are given the section again on every redraw, so they match the one whose figures
    // were just written.
    for (BoosterItem* item : boosterItems_) {
        item->Set(section);
    }
}

void UpgradeSectionUniversalView::Update() {
    if (!IsVisible() || section() == nullptr) {
        return;
    }
    ShowTrackState(profitItem_, UpgradeTrack::Profit);
    ShowTrackState(standsItem_, UpgradeTrack::Stands);
    ShowTrackState(processingItem_, UpgradeTrack::Processing);
    const SectionsController* registry = SectionsController::Instance();
    // Neighbours are asked for on each update, so an arrow appears as soon as the registry reports
    // a section on that side. Without a registry both arrows are hidden.
    ShowObject(buttonPrevious_,
               registry != nullptr && registry->GetPreviousUniversalSection(section()) != nullptr);
    ShowObject(buttonNext_,
               registry != nullptr && registry->GetNextUniversalSection(section()) != nullptr);
}

void UpgradeSectionUniversalView::OnButtonUpgradeProfits() {
    PressTrack(UpgradeTrack::Profit);
}

void UpgradeSectionUniversalView::OnButtonUpgradeStands() {
    PressTrack(UpgradeTrack::Stands);
}

void UpgradeSectionUniversalView::OnButtonUpgradeProcessing() {
    PressTrack(UpgradeTrack::Processing);
}

void UpgradeSectionUniversalView::OnButtonPrevious() {
    Step(false);
}

void UpgradeSectionUniversalView::OnButtonNext() {
    Step(true);
}

void UpgradeSectionUniversalView::Step(bool forward) {
    SectionsController* registry = SectionsController::Instance();
    if (registry == nullptr || section() == nullptr) {
        return;
    }
    // The neighbour is looked up before anything is hidden: when there is none on that side, the
    // panel stays open and the selection unchanged.
    SectionUniversal* target = forward ? registry->GetNextUniversalSection(section())
                                       : registry->GetPreviousUniversalSection(section());
    if (target == nullptr) {
        return;
    }
    // Hidden at once: the selection reopens the panel for the other section with its show.
    Hide(false);
    registry->ChangeCurrentSelectedSection(target);
}

}  // namespace Brimvale::UI
