/*
 * Prices and carries out purchases for a section or, with none set, for the demon spawner. Refresh
 * clears the cached offers and reads those the subject supports, which it finds by casting the
 * section to its interfaces. Interactable weighs a cached offer against the current wallet and
 * bought state, and Press upgrades through the controllers, charges and refreshes again. Refresh
 * therefore has to run after the subject is set and before any offer is used. BuildRowPresenter
 * keeps no cache and reads the section's data each time.
 */
#include "ui/panels/UpgradePanelPresenter.h"

#include <algorithm>

#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "data/SectionData.h"
#include "economy/GameController.h"
#include "sections/IProfitableSection.h"
#include "sections/ISeparateProgressableSection.h"
#include "sections/IStandSection.h"
#include "sections/IUniteProgressableSection.h"
#include "sections/SectionLifts.h"
#include "sections/SectionsController.h"

namespace Brimvale::UI {
namespace {

using Components::IProfitableSection;
using Components::ISeparateProgressableSection;
using Components::IStandSection;
using Components::IUniteProgressableSection;
using Components::SectionBase;
using Components::SectionLifts;
using Controllers::Gameplay::DemonsSpawnerController;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::SectionsController;

// The test for a negative price turns away tracks the subject does not have, as their offers keep
// the default of -1. A price of 0 passes on to the wallet's own check.
bool WalletCovers(double price) {
    const GameController* wallet = GameController::Instance();
    return price >= 0 && wallet != nullptr && wallet->HasMoney(price);
}

void Charge(double price) {
    if (GameController* wallet = GameController::Instance()) {
        wallet->RemoveMoney(price);
    }
}

// The stands a park entrance has bought, whose processing tracks the panel offers.
int BoughtStands(const SectionBase& section) {
    // A section without stands counts as having 0, so the range checks made against this result
    // refuse every stand index.
    const auto* stands = dynamic_cast<const IStandSection*>(&section);
    return stands != nullptr ? stands->StandsLevel() : 0;
}

const Components::DemonSpawner* Spawner() {
    const DemonsSpawnerController* controller = DemonsSpawnerController::Instance();
    return controller != nullptr ? controller->Spawner() : nullptr;
}

}  // namespace

// The one mapping from track to cached offer. For Processing, stands 0 to 4 select their own slot,
// while -1 or 5 falls back to the offer for the whole section.
TrackOffer& UpgradePanelPresenter::Slot(UpgradeTrack track, int stand) {
    switch (track) {
        case UpgradeTrack::Profit:
            return profit_;
        case UpgradeTrack::Stands:
            return stands_;
        case UpgradeTrack::Processing:
            return stand >= 0 && stand < mostStands ? standProcessing_[static_cast<size_t>(stand)]
                                                    : processing_;
        case UpgradeTrack::Queue:
            return queue_;
        case UpgradeTrack::Demons:
            return demons_;
        case UpgradeTrack::Sinners:
            return sinners_;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return profit_;
}

// The cast lets the const reader share Slot's mapping; Slot changes nothing, and the result is
// const again. The reference points into the cache, so a later Refresh changes what it shows.
const TrackOffer& UpgradePanelPresenter::Offer(UpgradeTrack track, int stand) const {
    return const_cast<UpgradePanelPresenter*>(this)->Slot(track, stand);
}

void UpgradePanelPresenter::Refresh() {
    // The assignment below resets every member, the subject included, so the section is saved here
    // and put back. Starting from defaults leaves a price of -1 on each track that the subject
    // does not fill.
    Components::SectionBase* section = section_;
    *this = UpgradePanelPresenter();
    section_ = section;
    if (section_ != nullptr) {
        RefreshSection(*section_);
    } else {
        RefreshSpawner();
    }
}

// The casts are independent, so one section can fill several offers. A cast that fails leaves its
// track at -1, which WalletCovers refuses.
void UpgradePanelPresenter::RefreshSection(SectionBase& section) {
    if (const auto* profitable = dynamic_cast<const IProfitableSection*>(&section)) {
        profit_ = {SectionsController::GetProfitUpgradeCost(profitable),
                   SectionsController::HasMaxLevel(profitable)};
    }
    const auto* lifts = dynamic_cast<const SectionLifts*>(&section);
    if (const auto* stands = dynamic_cast<const IStandSection*>(&section)) {
        // The lifts' stands price is their purchase price while they are not bought.
        stands_ = {lifts != nullptr ? SectionsController::GetLiftsStandUpgradePrice(lifts)
                                    : SectionsController::GetStandsUpgradePrice(stands),
                   SectionsController::HasMaxStandsLevel(stands)};
    }
    if (const auto* unite = dynamic_cast<const IUniteProgressableSection*>(&section)) {
        processing_ = {SectionsController::GetProcessingUpgradePrice(unite),
                       SectionsController::HasMaxProcessingLevel(unite)};
    }
    if (const auto* separate = dynamic_cast<const ISeparateProgressableSection*>(&section)) {
        // The cap keeps the index inside the five slots. With 2 stands bought, slots 0 and 1 are
        // read and slots 2 to 4 stay at -1; a count of 7 would still read only five.
        const int bought = std::min(BoughtStands(section), mostStands);
        for (int stand = 0; stand < bought; ++stand) {
            standProcessing_[static_cast<size_t>(stand)] = {
                SectionsController::GetProcessingUpgradePrice(separate, stand),
                SectionsController::HasMaxProcessingLevel(separate, stand)};
        }
    }
    if (lifts != nullptr) {
        queue_ = {SectionsController::GetLiftsQueueUpgradePrice(lifts),
                  SectionsController::HasMaxLiftsQueueLevel(lifts)};
    }
}

void UpgradePanelPresenter::RefreshSpawner() {
    const DemonsSpawnerController* controller = DemonsSpawnerController::Instance();
    const Components::DemonSpawner* spawner = Spawner();
    if (spawner == nullptr) {
        return;
    }
    // The controller needs no null test of its own, because a spawner can only have come from an
    // existing one.
    demons_ = {controller->GetDemonsUpgradeCost(), spawner->HasMaxLevel()};
    sinners_ = {controller->GetSinnersUpgradeCost(), spawner->HasMaxSinnersLevel()};
}

// Rules out tracks that do not fit the subject before looking at the cached offer. The bought
// state and the wallet are read live, but the price and maximum are only as fresh as the last
// Refresh.
bool UpgradePanelPresenter::Interactable(UpgradeTrack track, int stand, bool tutorialLocked) const {
    if (tutorialLocked) {
        return false;
    }
    if (section_ != nullptr) {
        const bool spawnerTrack = track == UpgradeTrack::Demons || track == UpgradeTrack::Sinners;
        const bool buysLifts =
            track == UpgradeTrack::Stands && dynamic_cast<const SectionLifts*>(section_) != nullptr;
        // Only the lifts' stands button works before the section is bought: it buys them.
        if (spawnerTrack || (!section_->IsBought() && !buysLifts)) {
            return false;
        }
        // Stands must be already bought: with 2 bought, indexes 0 and 1 pass and 2 is refused.
        // Without this test an index outside the slots would be judged by the whole section's
        // offer.
        if (track == UpgradeTrack::Processing &&
            dynamic_cast<const ISeparateProgressableSection*>(section_) != nullptr &&
            (stand < 0 || stand >= std::min(BoughtStands(*section_), mostStands))) {
            return false;
        }
    } else if (track != UpgradeTrack::Demons && track != UpgradeTrack::Sinners) {
        return false;
    }
    const TrackOffer& offer = Offer(track, stand);
    return !offer.atMax && WalletCovers(offer.price);
}

// Refreshes only after a successful press, so callers find the next level's offers in place when
// this returns true.
bool UpgradePanelPresenter::Press(UpgradeTrack track, int stand) {
    const bool pressed =
        section_ != nullptr ? PressSection(*section_, track, stand) : PressSpawner(track);
    if (pressed) {
        Refresh();
    }
    return pressed;
}

bool UpgradePanelPresenter::PressSection(SectionBase& section, UpgradeTrack track, int stand) {
    SectionsController* registry = SectionsController::Instance();
    if (registry == nullptr) {
        return false;
    }
    auto* lifts = dynamic_cast<SectionLifts*>(&section);
    // Copied by value before the upgrade, so a refresh set off meanwhile could not change the
    // amount charged.
    const double price = Offer(track, stand).price;
    switch (track) {
        case UpgradeTrack::Profit:
            if (auto* profitable = dynamic_cast<IProfitableSection*>(&section)) {
                registry->UpgradeProfitsLevel(profitable);
                Charge(price);
                return true;
            }
            return false;
        case UpgradeTrack::Stands:
            // This has to come before the general stands case, so that a press on unbought lifts
            // buys them instead of raising their stands level.
            if (lifts != nullptr && !lifts->IsBought()) {
                // Buying the lifts: the payment goes first, as the purchase resets the tracks.
                Charge(lifts->Data()->buyPrice);
                registry->BuySection(lifts);
                return true;
            }
            if (auto* stands = dynamic_cast<IStandSection*>(&section)) {
                registry->UpgradeStandsLevel(stands);
                Charge(price);
                return true;
            }
            return false;
        case UpgradeTrack::Processing:
            // Tried before the section-wide interface, so a section offering both would have its
            // single stand upgraded. The range check repeats the one in Interactable, because
            // Press can be called without it.
            if (auto* separate = dynamic_cast<ISeparateProgressableSection*>(&section)) {
                if (stand < 0 || stand >= std::min(BoughtStands(section), mostStands)) {
                    return false;
                }
                registry->UpgradeProcessingLevel(separate, stand);
                Charge(price);
                return true;
            }
            if (auto* unite = dynamic_cast<IUniteProgressableSection*>(&section)) {
                registry->UpgradeProcessingLevel(unite);
                Charge(price);
                return true;
            }
            return false;
        case UpgradeTrack::Queue:
            if (lifts != nullptr) {
                registry->UpgradeLiftsQueueLevel(lifts);
                Charge(price);
                return true;
            }
            return false;
        // The spawner's tracks are refused while a section is set, as in Interactable.
        case UpgradeTrack::Demons:
        case UpgradeTrack::Sinners:
            return false;
    }
    return false;
}

// The track is checked before anything is done, because the branch below treats whatever is not
// Demons as Sinners.
bool UpgradePanelPresenter::PressSpawner(UpgradeTrack track) {
    DemonsSpawnerController* controller = DemonsSpawnerController::Instance();
    if (Spawner() == nullptr || (track != UpgradeTrack::Demons && track != UpgradeTrack::Sinners)) {
        return false;
    }
    const double price = Offer(track).price;
    if (track == UpgradeTrack::Demons) {
        controller->UpgradeLevel();
    } else {
        controller->UpgradeSinnersLevel();
    }
    Charge(price);
    return true;
}

// Sections open up in order. One for which the registry finds no predecessor is refused, as is any
// section when the registry is missing.
bool BuildRowPresenter::Interactable(const SectionBase& section) {
    const SectionsController* registry = SectionsController::Instance();
    const SectionBase* previous =
        registry != nullptr ? registry->GetPreviousSection(&section) : nullptr;
    return !section.IsBought() && previous != nullptr && previous->IsBought() &&
           section.Data() != nullptr && WalletCovers(section.Data()->buyPrice);
}

// Tests neither the predecessor nor the money, so callers need to ask Interactable first. The
// price comes straight from the section's data, with no refresh needed beforehand.
bool BuildRowPresenter::Press(SectionBase& section) {
    SectionsController* registry = SectionsController::Instance();
    if (registry == nullptr || section.IsBought() || section.Data() == nullptr) {
        return false;
    }
    registry->BuySection(&section);
    Charge(section.Data()->buyPrice);
    return true;
}

}  // namespace Brimvale::UI
