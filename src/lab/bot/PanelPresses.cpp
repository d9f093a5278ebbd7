#include "lab/bot/PanelPresses.h"

#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "data/LevelData.h"
#include "data/SectionData.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "ui/hud/ResortView.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::Bot {
namespace {

using Components::IProfitableSection;
using Components::ISeparateProgressableSection;
using Components::IStandSection;
using Components::IUniteProgressableSection;
using Components::SectionBase;
using Components::SectionLifts;
using Controllers::Gameplay::DemonsSpawnerController;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelController;
using Controllers::Gameplay::SectionsController;

bool Affordable(const GameController& wallet, double price) {
    return price >= 0 && wallet.HasMoney(price);
}

// The build list's row: interactable while the previous section in display order is bought.
bool PressBuildRow(SectionsController& registry, GameController& wallet, SectionBase& section) {
    const SectionBase* previous = registry.GetPreviousSection(&section);
    const double price = section.Data()->buyPrice;
    if (section.IsBought() || previous == nullptr || !previous->IsBought() ||
        !Affordable(wallet, price)) {
        return false;
    }
    registry.BuySection(&section);
    wallet.RemoveMoney(price);
    return true;
}

// The lifts' stands button: it buys the lifts while they are not bought.
bool PressLiftsStands(SectionsController& registry, GameController& wallet, SectionLifts& lifts) {
    const double price = SectionsController::GetLiftsStandUpgradePrice(&lifts);
    if (!Affordable(wallet, price)) {
        return false;
    }
    if (!lifts.IsBought()) {
        wallet.RemoveMoney(lifts.Data()->buyPrice);
        registry.BuySection(&lifts);
        return true;
    }
    if (SectionsController::HasMaxStandsLevel(&lifts)) {
        return false;
    }
    registry.UpgradeStandsLevel(&lifts);
    wallet.RemoveMoney(price);
    return true;
}

bool PressSectionTrack(SectionsController& registry, GameController& wallet, SectionBase& section,
                       const PurchaseOption& option) {
    auto* lifts = dynamic_cast<SectionLifts*>(&section);
    if (option.kind == PurchaseKind::BuySection) {
        return lifts != nullptr ? PressLiftsStands(registry, wallet, *lifts)
                                : PressBuildRow(registry, wallet, section);
    }
    // Upgrade panels open only for bought sections.
    if (!section.IsBought()) {
        return false;
    }
    switch (option.kind) {
        case PurchaseKind::Profit: {
            auto* profitable = dynamic_cast<IProfitableSection*>(&section);
            const double price = SectionsController::GetProfitUpgradeCost(profitable);
            if (profitable == nullptr || SectionsController::HasMaxLevel(profitable) ||
                !Affordable(wallet, price)) {
                return false;
            }
            registry.UpgradeProfitsLevel(profitable);
            wallet.RemoveMoney(price);
            return true;
        }
        case PurchaseKind::Stands: {
            if (lifts != nullptr) {
                return PressLiftsStands(registry, wallet, *lifts);
            }
            auto* stands = dynamic_cast<IStandSection*>(&section);
            const double price = SectionsController::GetStandsUpgradePrice(stands);
            if (stands == nullptr || SectionsController::HasMaxStandsLevel(stands) ||
                !Affordable(wallet, price)) {
                return false;
            }
            registry.UpgradeStandsLevel(stands);
            wallet.RemoveMoney(price);
            return true;
        }
        case PurchaseKind::Processing: {
            if (auto* separate = dynamic_cast<ISeparateProgressableSection*>(&section)) {
                const auto* stands = dynamic_cast<const IStandSection*>(&section);
                if (stands == nullptr || option.stand < 0 ||
                    option.stand >= stands->StandsLevel()) {
                    return false;
                }
                const double price =
                    SectionsController::GetProcessingUpgradePrice(separate, option.stand);
                if (SectionsController::HasMaxProcessingLevel(separate, option.stand) ||
                    !Affordable(wallet, price)) {
                    return false;
                }
                registry.UpgradeProcessingLevel(separate, option.stand);
                wallet.RemoveMoney(price);
                return true;
            }
            auto* unite = dynamic_cast<IUniteProgressableSection*>(&section);
            const double price = SectionsController::GetProcessingUpgradePrice(unite);
            if (unite == nullptr || SectionsController::HasMaxProcessingLevel(unite) ||
                !Affordable(wallet, price)) {
                return false;
            }
            registry.UpgradeProcessingLevel(unite);
            wallet.RemoveMoney(price);
            return true;
        }
        case PurchaseKind::LiftsQueue: {
            const double price = SectionsController::GetLiftsQueueUpgradePrice(lifts);
            if (lifts == nullptr || SectionsController::HasMaxLiftsQueueLevel(lifts) ||
                !Affordable(wallet, price)) {
                return false;
            }
            registry.UpgradeLiftsQueueLevel(lifts);
            wallet.RemoveMoney(price);
            return true;
        }
        default:
            return false;
    }
}

bool PressSpawnerTrack(GameController& wallet, const PurchaseOption& option) {
    DemonsSpawnerController* spawner = DemonsSpawnerController::Instance();
    if (spawner == nullptr || spawner->Spawner() == nullptr) {
        return false;
    }
    const Components::DemonSpawner& cave = *spawner->Spawner();
    if (option.kind == PurchaseKind::Demons) {
        const double price = spawner->GetDemonsUpgradeCost();
        if (cave.HasMaxLevel() || !Affordable(wallet, price)) {
            return false;
        }
        spawner->UpgradeLevel();
        wallet.RemoveMoney(price);
        return true;
    }
    const double price = spawner->GetSinnersUpgradeCost();
    if (cave.HasMaxSinnersLevel() || !Affordable(wallet, price)) {
        return false;
    }
    spawner->UpgradeSinnersLevel();
    wallet.RemoveMoney(price);
    return true;
}

}  // namespace

bool PanelPresses::Press(const PurchaseOption& option) {
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        return false;
    }
    if (option.kind == PurchaseKind::Demons || option.kind == PurchaseKind::Sinners) {
        return PressSpawnerTrack(*wallet, option);
    }
    SectionsController* registry = SectionsController::Instance();
    SectionBase* section =
        registry != nullptr ? registry->GetSectionByType<SectionBase>(option.section) : nullptr;
    return section != nullptr && PressSectionTrack(*registry, *wallet, *section, option);
}

std::optional<double> PanelPresses::NextResortPrice() {
    const LevelController* levels = LevelController::Instance();
    const Data::LevelData* next = levels != nullptr && levels->CurrentLevelData() != nullptr
                                      ? levels->GetNextLevelData()
                                      : nullptr;
    return next != nullptr ? std::optional<double>(next->upgradePrice) : std::nullopt;
}

bool PanelPresses::MoveToNextResort() {
    auto* views = Controllers::Project::CanvasController::Instance();
    UI::ResortView* resorts = views != nullptr ? views->GetView<UI::ResortView>() : nullptr;
    return resorts != nullptr && resorts->MoveToNextResort();
}

}  // namespace Brimvale::Bot
