/*
 * Fills the upgrade panel for a lifts section and turns its three buttons into presses on the
 * stands, processing and queue tracks. UpdateView writes the texts, the tracks and the queue's
 * progress bar, while FixedUpdate repeats just the state of the tracks as long as the panel is
 * visible. Both read the section held by the base class, and the button handlers go through the
 * base class's PressTrack, so no upgrade is worked out here.
 */
#include "ui/panels/UpgradeSectionLiftsView.h"

#include "core/TimeUtil.h"
#include "data/SectionData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeStandsData.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/SectionLifts.h"
#include "sections/SectionTrack.h"
#include "sections/SectionsController.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"

namespace Brimvale::UI {

using Components::SectionLifts;
using Controllers::Gameplay::SectionsController;

UpgradeSectionLiftsView::UpgradeSectionLiftsView() {
    AddCall("OnButtonUpgradeProcessing", &UpgradeSectionLiftsView::OnButtonUpgradeProcessing);
    AddCall("OnButtonUpgradeStands", &UpgradeSectionLiftsView::OnButtonUpgradeStands);
    AddCall("OnButtonUpgradeQueue", &UpgradeSectionLiftsView::OnButtonUpgradeQueue);
}

void UpgradeSectionLiftsView::Configure(platform::FieldReader& fields) {
    SectionPanelView::Configure(fields);
    fields.Reference("processingTimeText", processingTimeText_);
    fields.Reference("processingItem", processingItem_);
    fields.Reference("queueItem", queueItem_);
}

// The type alone decides: there is no IsBought check, so lifts that are not bought yet are
// accepted too.
bool UpgradeSectionLiftsView::Accepts(const Components::SectionBase& section) const {
    return dynamic_cast<const SectionLifts*>(&section) != nullptr;
}

void UpgradeSectionLiftsView::UpdateView() {
    auto* lifts = dynamic_cast<SectionLifts*>(section());
    // A null section and one of another type both end here, since dynamic_cast gives null for
    // either.
    if (lifts == nullptr) {
        return;
    }
    presenter().Refresh();
    const Data::SectionData* data = lifts->Data();
    // Either track may be missing from the section's data; its maximum then counts as 0.
    const auto* standsData = Components::SectionTrack<Data::UpgradeStandsData>(data);
    const auto* queueData = Components::SectionTrack<Data::UpgradeLiftsQueueData>(data);
    if (data != nullptr) {
        ShowText(nameText_, Term(data->sectionName));
    }
    ShowText(standsText_,
             PanelTexts::CountOverMax(lifts->StandsLevel(),
                                      standsData != nullptr ? standsData->MaxLevel() : 0));
    ShowText(processingTimeText_,
             Utils::TimeUtil::GetTimeFormat(
                 SectionsController::GetProcessingTimeWithFastProgressBonus(lifts)));
    ShowText(levelText_, std::to_string(lifts->ProcessingLevel()));
    ShowText(customersText_,
             PanelTexts::PerMinute(SectionsController::GetCustomersServedPerMinute(lifts)));
    ShowTrack(standsItem_, UpgradeTrack::Stands);
    ShowTrack(processingItem_, UpgradeTrack::Processing);
    ShowTrack(queueItem_, UpgradeTrack::Queue);
    // The bar call goes straight through the pointer, hence the null check. A queue level of 4
    // with a maximum of 10 passes 4, 0 and 10.
    if (queueItem_ != nullptr) {
        queueItem_->UpdateProgressBar(
            static_cast<float>(lifts->QueueLevel()), 0,
            static_cast<float>(queueData != nullptr ? queueData->MaxLevel() : 0));
    }
}

void UpgradeSectionLiftsView::FixedUpdate() {
    if (!IsVisible() || section() == nullptr) {
        return;
    }
    ShowTrackState(standsItem_, UpgradeTrack::Stands);
    ShowTrackState(processingItem_, UpgradeTrack::Processing);
    ShowTrackState(queueItem_, UpgradeTrack::Queue);
}

void UpgradeSectionLiftsView::OnButtonUpgradeProcessing() {
    PressTrack(UpgradeTrack::Processing);
}

void UpgradeSectionLiftsView::OnButtonUpgradeStands() {
    PressTrack(UpgradeTrack::Stands);
}

void UpgradeSectionLiftsView::OnButtonUpgradeQueue() {
    PressTrack(UpgradeTrack::Queue);
}

}  // namespace Brimvale::UI
