/*
 * Routes a purchase option to the presenter that owns its button, and reads the next resort's
 * price from the level controller. A press finds the section, picks the build row or the upgrade
 * panel, and goes through only if that presenter reports the button interactable. A missing
 * controller, section or view ends in false or an empty price, so callers need no checks of their
 * own.
 */
#include "lab/bot/PanelPresses.h"

#include "data/LevelData.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "sections/SectionLifts.h"
#include "sections/SectionsController.h"
#include "ui/hud/ResortView.h"
#include "ui/panels/UpgradePanelPresenter.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::Bot {
namespace {

using Components::SectionBase;
using Components::SectionLifts;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelController;
using Controllers::Gameplay::SectionsController;

// The switch has no default, so a compiler can warn when a new PurchaseKind lacks a track.
UI::UpgradeTrack TrackOf(PurchaseKind kind) {
    switch (kind) {
        case PurchaseKind::Profit:
            return UI::UpgradeTrack::Profit;
        case PurchaseKind::Processing:
            return UI::UpgradeTrack::Processing;
        case PurchaseKind::LiftsQueue:
            return UI::UpgradeTrack::Queue;
        case PurchaseKind::Demons:
            return UI::UpgradeTrack::Demons;
        case PurchaseKind::Sinners:
            return UI::UpgradeTrack::Sinners;
        case PurchaseKind::BuySection:  // on the lifts: their stands button buys them
        case PurchaseKind::Stands:
            break;
    }
    return UI::UpgradeTrack::Stands;
}

}  // namespace

bool PanelPresses::Press(const PurchaseOption& option) {
    const bool spawnerTrack =
        option.kind == PurchaseKind::Demons || option.kind == PurchaseKind::Sinners;
    SectionsController* registry = SectionsController::Instance();
    SectionBase* section = registry != nullptr && !spawnerTrack
                               ? registry->GetSectionByType<SectionBase>(option.section)
                               : nullptr;
    // Demons and Sinners belong to the spawner and go on with a null section; for the other kinds
    // null means there is nothing to press.
    if (!spawnerTrack && section == nullptr) {
        return false;
    }
    // The lifts are bought through the upgrade panel's stands button, so they skip this branch.
    if (option.kind == PurchaseKind::BuySection &&
        dynamic_cast<SectionLifts*>(section) == nullptr) {
        return UI::BuildRowPresenter::Interactable(*section) &&
               UI::BuildRowPresenter::Press(*section);
    }
    // The panel as a player would open it for this section (or the spawner).
    UI::UpgradePanelPresenter panel;
    panel.SetSection(section);
    panel.Refresh();
    const UI::UpgradeTrack track = TrackOf(option.kind);
    // The left side must come first: when it is false, Press never runs.
    return panel.Interactable(track, option.stand) && panel.Press(track, option.stand);
}

std::optional<double> PanelPresses::NextResortPrice() {
    const LevelController* levels = LevelController::Instance();
    const Data::LevelData* next = levels != nullptr && levels->CurrentLevelData() != nullptr
                                      ? levels->GetNextLevelData()
                                      : nullptr;
    // A price of 0 still counts as a price; only a missing next level gives none.
    return next != nullptr ? std::optional<double>(next->upgradePrice) : std::nullopt;
}

bool PanelPresses::MoveToNextResort() {
    auto* views = Controllers::Project::CanvasController::Instance();
    UI::ResortView* resorts = views != nullptr ? views->GetView<UI::ResortView>() : nullptr;
    return resorts != nullptr && resorts->MoveToNextResort();
}

}  // namespace Brimvale::Bot
