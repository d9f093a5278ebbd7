/*
 * Keeps the park entrance panel in step with its section, with one item per stand that can be
 * bought. UpdateView writes the texts and tracks and calls UpdateStandItems, which makes the stand
 * items when there are none and shows as many as are bought. FixedUpdate then refreshes the track
 * states and the queue gauges of the bought stands. The list standItems_ ties these together:
 * position i is stand i, the item's button passes that index to PressTrack, and OnGameReseted
 * empties the list.
 */
#include "ui/panels/UpgradeSectionParkEntranceView.h"

#include "agents/clients/ClientsController.h"
#include "core/EventsController.h"
#include "data/SectionData.h"
#include "data/UpgradeStandsData.h"
#include "economy/GameControllerEvent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionTrack.h"
#include "sections/SectionsController.h"
#include "ui/bestvalue/BestValueBadge.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"

namespace Brimvale::UI {

using Components::SectionParkEntrance;
using Controllers::Gameplay::ClientsController;
using Controllers::Gameplay::SectionsController;

namespace {

// The data's maximum capped at mostStands, so a larger value in the data makes no more items than
// the cap. Without a stands track the answer is 0 and no items are made.
int MaxStands(const Components::SectionBase& section) {
    const auto* data = Components::SectionTrack<Data::UpgradeStandsData>(section.Data());
    return data != nullptr ? std::min(data->MaxLevel(), UpgradePanelPresenter::mostStands) : 0;
}

}  // namespace

UpgradeSectionParkEntranceView::UpgradeSectionParkEntranceView() {
    AddCall("OnButtonUpgradeProfits", &UpgradeSectionParkEntranceView::OnButtonUpgradeProfits);
    AddCall("OnButtonBuyStand", &UpgradeSectionParkEntranceView::OnButtonBuyStand);
}

void UpgradeSectionParkEntranceView::Configure(platform::FieldReader& fields) {
    SectionPanelView::Configure(fields);
    fields.Reference("standList", standList_);
    fields.Field("standItemTemplate", standItemTemplate_);
}

void UpgradeSectionParkEntranceView::Awake() {
    SectionPanelView::Awake();
    // Listened for from Awake to OnDestroy, not just while visible, so a reset also reaches a
    // closed panel.
    EventsController::RegisterListener(Controllers::Gameplay::GameControllerEvent::GameReseted,
                                       this, &UpgradeSectionParkEntranceView::OnGameReseted);
}

void UpgradeSectionParkEntranceView::OnDestroy() {
    SectionPanelView::OnDestroy();
    EventsController::UnregisterListener(Controllers::Gameplay::GameControllerEvent::GameReseted,
                                         this, &UpgradeSectionParkEntranceView::OnGameReseted);
}

bool UpgradeSectionParkEntranceView::Accepts(const Components::SectionBase& section) const {
    return dynamic_cast<const SectionParkEntrance*>(&section) != nullptr;
}

UpgradeParkEntranceStandItem* UpgradeSectionParkEntranceView::UpgradeStandItem1() const {
    return standItems_.empty() ? nullptr : standItems_.front();
}

void UpgradeSectionParkEntranceView::UpdateStandItems() {
    auto* section = dynamic_cast<SectionParkEntrance*>(this->section());
    if (section == nullptr || standList_ == nullptr) {
        return;
    }
    // Items are made only into an empty list, so later refreshes reuse them. With a maximum of 5
    // and 3 stands bought, Stand1 to Stand5 are made and the first three shown.
    if (standItems_.empty()) {
        const int count = MaxStands(*section);
        for (int i = 0; i < count; ++i) {
            platform::GameObject* made = engine().Instantiate(standItemTemplate_, standList_);
            auto* item =
                made != nullptr ? made->GetComponent<UpgradeParkEntranceStandItem>() : nullptr;
            if (item == nullptr) {
                // Stopping, rather than skipping one, keeps list positions equal to stand indices.
                // If not even the first is made, the list stays empty and the next refresh tries
                // again.
                break;
            }
            if (platform::ui::Button* button = item->UpgradeButton()) {
                // The index is captured by value, because i changes with the loop while the
                // listener is called later.
                button->onClick().AddListener([this, i] { OnButtonUpgradeProcessing(i); });
            }
            made->SetName("Stand" + std::to_string(i + 1));
            if (auto* badge = made->GetComponentInChildren<BestValueBadge>(true)) {
                badge->SetStand(i);
            }
            made->SetActive(false);
            standItems_.push_back(item);
        }
        // The add-stand item follows the stands.
        if (standsItem_ != nullptr) {
            platform::Transform& add = standsItem_->transform();
            // Detached first, as it may already be a child of the list; attaching it again then
            // places it after the stands just made.
            add.SetParent(nullptr, false);
            add.SetParent(standList_, false);
        }
    }
    // Bounded by the items that exist, as making them may have stopped early.
    const int bought = std::min(section->StandsLevel(), static_cast<int>(standItems_.size()));
    const auto levels = section->ProcessingLevels();
    for (int i = 0; i < static_cast<int>(standItems_.size()); ++i) {
        UpgradeParkEntranceStandItem& item = *standItems_[static_cast<size_t>(i)];
        const bool shown = i < bought;
        ShowObject(&item.gameObject(), shown);
        if (!shown) {
            continue;
        }
        ShowTrack(&item, UpgradeTrack::Processing, i);
        // A stand with no entry in the levels keeps its labels as they were. The stand figure
        // counts from 1, so index 0 is passed as 1.
        if (static_cast<size_t>(i) < levels.size()) {
            item.SetLevel(levels[static_cast<size_t>(i)]);
            item.SetStandLevel(i + 1);
        }
    }
}

void UpgradeSectionParkEntranceView::UpdateView() {
    auto* section = dynamic_cast<SectionParkEntrance*>(this->section());
    if (section == nullptr) {
        return;
    }
    // Has to precede the Offer call below, which takes from the presenter whether the profit track
    // is at its maximum.
    presenter().Refresh();
    UpdateStandItems();
    ShowProfitFigures(*section);
    ShowText(standsText_, PanelTexts::CountOverMax(section->StandsLevel(), MaxStands(*section)));
    if (const SectionsController* registry = SectionsController::Instance()) {
        ShowText(customersText_,
                 PanelTexts::PerMinute(registry->GetTotalParkEntranceCustomersServedPerMinute()));
    }
    ShowObject(nextBonusContainer_, !presenter().Offer(UpgradeTrack::Profit).atMax);
    ShowTrack(profitItem_, UpgradeTrack::Profit);
    ShowTrack(standsItem_, UpgradeTrack::Stands);
}

void UpgradeSectionParkEntranceView::FixedUpdate() {
    if (!IsVisible()) {
        return;
    }
    auto* section = dynamic_cast<SectionParkEntrance*>(this->section());
    if (section == nullptr) {
        return;
    }
    ShowTrackState(profitItem_, UpgradeTrack::Profit);
    ShowTrackState(standsItem_, UpgradeTrack::Stands);
    const SectionsController* registry = SectionsController::Instance();
    const ClientsController* clients = ClientsController::Instance();
    // Zero while no items have been made, so a section with 2 stands and an empty list runs no
    // pass of the loop.
    const int bought = std::min(section->StandsLevel(), static_cast<int>(standItems_.size()));
    for (int i = 0; i < bought; ++i) {
        UpgradeParkEntranceStandItem& item = *standItems_[static_cast<size_t>(i)];
        ShowTrackState(&item, UpgradeTrack::Processing, i);
        // The track state needs neither controller; only the queue figures are skipped without
        // them.
        if (registry == nullptr || clients == nullptr) {
            continue;
        }
        const int waiting = clients->GetClientsCountWaitsInQueue(section, i);
        const float perMinute = registry->GetParkEntranceCustomersServedPerMinute(i);
        item.SetCustomersQueueText(waiting, perMinute);
        item.SetBarColor(waiting, perMinute);
    }
}

void UpgradeSectionParkEntranceView::OnButtonUpgradeProfits() {
    PressTrack(UpgradeTrack::Profit);
}

void UpgradeSectionParkEntranceView::OnButtonBuyStand() {
    PressTrack(UpgradeTrack::Stands);
}

void UpgradeSectionParkEntranceView::OnButtonUpgradeProcessing(int standIndex) {
    PressTrack(UpgradeTrack::Processing, standIndex);
}

void UpgradeSectionParkEntranceView::OnGameReseted() {
    // The next resort's park entrance may offer other stands: the items are made again.
    if (standsItem_ != nullptr && standList_ != nullptr) {
        standsItem_->transform().SetParent(standList_, false);
    }
    // Destroyed and then forgotten: the pointers must not outlive the objects, and the empty list
    // is what makes UpdateStandItems build again.
    for (UpgradeParkEntranceStandItem* item : standItems_) {
        engine().Destroy(item->gameObject());
    }
    standItems_.clear();
}

}  // namespace Brimvale::UI
