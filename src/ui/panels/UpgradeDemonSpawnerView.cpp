/*
 * Connects the demon spawner's panel to an UpgradePanelPresenter that is given no section here and
 * so works on the spawner's tracks. A click on the spawner opens the panel, and button presses go
 * through Press to the presenter, with a full redraw after each success. UpdateView re-reads
 * prices and texts, while the per-frame Update only re-evaluates whether the buttons can be
 * pressed.
 */
#include "ui/panels/UpgradeDemonSpawnerView.h"

#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/EventsController.h"
#include "core/RaycastInputControllerEvent.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/time/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"

namespace Brimvale::UI {

using Controllers::Gameplay::DemonsSpawnerController;

UpgradeDemonSpawnerView::UpgradeDemonSpawnerView() {
    AddCall("OnButtonClose", [this] { Hide(); });
    AddCall("OnButtonUpgradeDemons", &UpgradeDemonSpawnerView::OnButtonUpgradeDemons);
    AddCall("OnButtonUpgradeSinners", &UpgradeDemonSpawnerView::OnButtonUpgradeSinners);
}

void UpgradeDemonSpawnerView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("levelText", levelText_);
    fields.Reference("demonsText", demonsText_);
    fields.Reference("sinnersEntryText", sinnersEntryText_);
    fields.Reference("occupancyText", occupancyText_);
    fields.Reference("sinnersLevelText", sinnersLevelText_);
    fields.Reference("demonsItem", demonsItem_);
    fields.Reference("sinnersItem", sinnersItem_);
}

// The inherited Show is itself the listener, so OnDestroy has to name the same method to remove
// it.
void UpgradeDemonSpawnerView::Awake() {
    BaseView::Awake();
    EventsController::RegisterListener(
        Controllers::RaycastInputControllerEvent::DemonSpawnerClicked, this,
        &UpgradeDemonSpawnerView::Show);
}

void UpgradeDemonSpawnerView::OnDestroy() {
    EventsController::UnregisterListener(
        Controllers::RaycastInputControllerEvent::DemonSpawnerClicked, this,
        &UpgradeDemonSpawnerView::Show);
}

// Leaves the panel as it is when there is no spawner to read.
void UpgradeDemonSpawnerView::UpdateView() {
    const DemonsSpawnerController* controller = DemonsSpawnerController::Instance();
    const Components::DemonSpawner* spawner =
        controller != nullptr ? controller->Spawner() : nullptr;
    if (spawner == nullptr) {
        return;
    }
    // Must precede the Offer calls below, which return what the last refresh cached.
    presenter_.Refresh();
    ShowText(levelText_, std::to_string(spawner->Level()));
    ShowText(demonsText_, std::to_string(controller->GetTotalDemonsCount()));
    ShowText(sinnersEntryText_, PanelTexts::SinnersEntry(controller->GetSinnersEntryPerMinute()));
    ShowText(occupancyText_, PanelTexts::Occupancy(controller->GetDemonsOccupancyRateString()));
    ShowText(sinnersLevelText_, std::to_string(spawner->SinnersLevel()));
    const auto& terms = engine().Facility<platform::Localization>();
    // Pairs each item with its track. Either item may be absent without affecting the other.
    for (auto [item, track] : {std::pair{demonsItem_, UpgradeTrack::Demons},
                               std::pair{sinnersItem_, UpgradeTrack::Sinners}}) {
        if (item != nullptr) {
            const TrackOffer& offer = presenter_.Offer(track);
            item->SetPrice(PanelTexts::UpgradeCaption(terms, offer.price, offer.atMax));
        }
    }
    ShowStates();
}

void UpgradeDemonSpawnerView::ShowStates() {
    for (auto [item, track] : {std::pair{demonsItem_, UpgradeTrack::Demons},
                               std::pair{sinnersItem_, UpgradeTrack::Sinners}}) {
        if (item != nullptr) {
            item->SetButtonInteractable(presenter_.Interactable(track));
        }
    }
}

// Money can change while the panel is open, so the buttons are re-evaluated each frame. Prices are
// not read again: the current wallet is compared with the cached offers.
void UpgradeDemonSpawnerView::Update() {
    const DemonsSpawnerController* controller = DemonsSpawnerController::Instance();
    if (IsVisible() && controller != nullptr && controller->Spawner() != nullptr) {
        ShowStates();
    }
}

void UpgradeDemonSpawnerView::LateUpdate() {
    if (language_.Changed(engine()) && IsVisible()) {
        UpdateView();
    }
}

// Both buttons end here. A refused press returns false and skips the redraw, since levels and
// prices have not moved.
void UpgradeDemonSpawnerView::Press(UpgradeTrack track) {
    if (presenter_.Press(track)) {
        UpdateView();
    }
}

void UpgradeDemonSpawnerView::OnButtonUpgradeDemons() {
    Press(UpgradeTrack::Demons);
}

void UpgradeDemonSpawnerView::OnButtonUpgradeSinners() {
    Press(UpgradeTrack::Sinners);
}

}  // namespace Brimvale::UI
