/*
 * Builds the list of purchases on offer, each with its price and expected gain, in one pass at
 * construction. ReadResort first copies the resort's present state into the flow model and works
 * out the scale between section rates and the shown earnings. The collecting methods then value
 * one change each against that state: the entrance and attractions through ShownGain, the lifts
 * and the spawner through FlowGain on a changed copy of the model. They all end in Offer, and the
 * result is a snapshot that later changes in the game do not update.
 */
#include "ui/bestvalue/PurchaseCatalog.h"

#include <algorithm>

#include "agents/ClientsSettings.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "data/ClientsData.h"
#include "data/DemonsSpawnerData.h"
#include "data/SectionData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"

namespace Brimvale::UI {
namespace {

using Components::SectionBase;
using Components::SectionLifts;
using Components::SectionParkEntrance;
using Components::SectionUniversal;
using Controllers::Gameplay::DemonsSpawnerController;
using Controllers::Gameplay::SectionsController;
using Data::SectionType;

// Profit per service at level + 1 over profit at level: the boosters, resort and guardian
// factors are the same on both sides.
double ProfitGrowth(const SectionBase& section, int level) {
    const auto* track = section.Data()->GetUpgradeType<Data::UpgradeProfitData>();
    if (track == nullptr) {
        return 1;
    }
    const double now = track->GetProfitByLevel(level) * track->GetBonusMultiplierByLevel(level);
    const double next =
        track->GetProfitByLevel(level + 1) * track->GetBonusMultiplierByLevel(level + 1);
    // Profits of 10 now and 15 at the next level give 1.5. With no profit now there is no ratio to
    // form, so the answer is 1, which callers turn into a gain of 0.
    return now > 0 ? next / now : 1;
}

// Service time at level + 1 over the time at level.
double ServiceTimeShrink(const SectionBase& section, int level) {
    const auto* track = section.Data()->GetUpgradeType<Data::UpgradeProcessingData>();
    if (track == nullptr) {
        return 1;
    }
    // A time falling from 10 s to 8 s gives 0.8. Service rates grow by the inverse, so section
    // callers use 1 / 0.8 - 1 = 0.25, a quarter more income.
    const double now = track->GetProcessingTime(level);
    return now > 0 ? track->GetProcessingTime(level + 1) / now : 1;
}

}  // namespace

PurchaseCatalog::PurchaseCatalog(const SectionsController& registry,
                                 const DemonsSpawnerController* spawner,
                                 std::optional<double> visitSeconds)
    : registry_(registry), spawner_(spawner) {
    // The order matters: SetDemons in ReadResort needs visitSeconds, and the collecting methods
    // need the scale, the model and its base income. An unmeasured visit becomes 0, which leaves
    // the demons' capacity unlimited.
    model_.visitSeconds = visitSeconds.value_or(0);
    ReadResort();
    modelIncome_ = model_.Income();
    CollectEntrance();
    CollectAttractions();
    CollectLifts();
    CollectSpawner();
}

void PurchaseCatalog::ReadResort() {
    shownEarnings_ = registry_.GetMoneyEarningsPerSecond(SectionType::None);
    double sectionRates = 0;
    for (const SectionBase* section : registry_.Sections()) {
        if (const auto* profitable = dynamic_cast<const Components::IProfitableSection*>(section)) {
            sectionRates += profitable->GetEarnPerSecond();
        }
    }
    // With 300 shown and section rates adding up to 100 the scale is 3, so 10 more per second in
    // one section counts as 30. When no section earns, the scale is 0 and so is the gain of every
    // entrance and attraction option.
    shownScale_ = sectionRates > 0 ? shownEarnings_ / sectionRates : 0;
    model_.servicesPerTour = ClientsSettings().clientsObjectiveCount;
    // Without a spawner the arrivals stay 0, the model earns nothing and FlowGain answers 0 for
    // the lifts too.
    if (spawner_ != nullptr && spawner_->Spawner() != nullptr) {
        model_.arrivalsPerSecond = spawner_->GetSinnersEntryPerMinute() / 60.0;
        model_.SetDemons(spawner_->GetTotalDemonsCount());
    }
    if (const auto* entrance =
            registry_.GetSectionByType<SectionParkEntrance>(SectionType::ParkEntrance);
        entrance != nullptr && entrance->IsBought()) {
        model_.entranceProfit = SectionsController::GetProfit(entrance);
        // One time per stand, in stand order, so that CollectEntrance can use the stand number as
        // the index.
        for (int stand = 0; stand < entrance->StandsLevel(); ++stand) {
            model_.entranceServiceTimes.push_back(
                SectionsController::GetProcessingTime(entrance, stand));
        }
    }
    // Only bought attractions enter the model, because it spreads clients evenly over its entries
    // and an unbought one would draw some of them.
    for (SectionBase* section : registry_.SectionsSorted()) {
        const auto* attraction = dynamic_cast<const SectionUniversal*>(section);
        if (attraction != nullptr && attraction->IsBought()) {
            model_.attractions.push_back({SectionsController::GetProfit(attraction),
                                          SectionsController::GetProcessingTime(attraction),
                                          attraction->StandsLevel()});
        }
    }
    if (const auto* lifts = registry_.GetSectionByType<SectionLifts>(SectionType::Lifts);
        lifts != nullptr && lifts->IsBought()) {
        model_.liftsBought = true;
        model_.liftStands = lifts->StandsLevel();
        model_.liftRideTime = SectionsController::GetProcessingTime(lifts);
    }
}

void PurchaseCatalog::Offer(PurchaseKind kind, SectionType section, int stand, double price,
                            double gain) {
    // A negative price means there is nothing to sell. A price of 0 is kept, and a negative gain
    // is raised to 0, so such an option never pays back instead of getting a negative payback
    // time.
    if (price < 0) {
        return;
    }
    options_.push_back({kind, section, stand, price, std::max(0.0, gain)});
}

double PurchaseCatalog::FlowGain(const ResortFlowModel& after) const {
    // Only the model's relative growth is used: if its income goes from 50 to 60 while 200 is
    // shown, the gain is 200 * 0.2 = 40. A base income of 0 gives no ratio, hence no gain.
    return modelIncome_ > 0 ? shownEarnings_ * (after.Income() / modelIncome_ - 1) : 0;
}

void PurchaseCatalog::CollectEntrance() {
    auto* entrance = registry_.GetSectionByType<SectionParkEntrance>(SectionType::ParkEntrance);
    if (entrance == nullptr || !entrance->IsBought()) {
        return;
    }
    const SectionType type = SectionType::ParkEntrance;
    const double profit = model_.entranceProfit;
    // Stands work side by side, so their rates add up: times of 2 s and 4 s give 0.5 + 0.25 = 0.75
    // services per second. A stand with no valid time adds nothing.
    double servicesPerSecond = 0;
    for (double time : model_.entranceServiceTimes) {
        servicesPerSecond += time > 0 ? 1 / time : 0;
    }
    if (!SectionsController::HasMaxLevel(entrance)) {
        // With profit 8, growth 1.5 and 0.75 services per second, the next level adds 8 * 0.5 *
        // 0.75 = 3 before scaling.
        const double growth = ProfitGrowth(*entrance, entrance->ProfitLevel());
        Offer(PurchaseKind::Profit, type, -1, SectionsController::GetProfitUpgradeCost(entrance),
              ShownGain(profit * (growth - 1) * servicesPerSecond));
    }
    const auto* track = entrance->Data()->GetUpgradeType<Data::UpgradeProcessingData>();
    if (!SectionsController::HasMaxStandsLevel(entrance) && track != nullptr) {
        // A new stand starts at processing level 1.
        const double time = track->GetProcessingTime(1) *
                            SectionsController::GetEpicUpgradeStaffTrainingBonusMultiplier();
        Offer(PurchaseKind::Stands, type, -1, SectionsController::GetStandsUpgradePrice(entrance),
              ShownGain(time > 0 ? profit / time : 0));
    }
    for (int stand = 0; stand < entrance->StandsLevel(); ++stand) {
        if (SectionsController::HasMaxProcessingLevel(entrance, stand)) {
            continue;
        }
        // ReadResort filled these times under the same bought check, so each stand below
        // StandsLevel has its entry. ProcessingLevels must reach as far.
        const double time = model_.entranceServiceTimes[static_cast<size_t>(stand)];
        const double shrink =
            ServiceTimeShrink(*entrance, entrance->ProcessingLevels()[static_cast<size_t>(stand)]);
        // Only this stand speeds up: profit 8 at 4 s earns 2 per second, and a shrink of 0.8 adds
        // 2 * 0.25 = 0.5. The checks keep a zero time or shrink out of the divisions.
        const double gain = time > 0 && shrink > 0 ? profit / time * (1 / shrink - 1) : 0;
        Offer(PurchaseKind::Processing, type, stand,
              SectionsController::GetProcessingUpgradePrice(entrance, stand), ShownGain(gain));
    }
}

void PurchaseCatalog::CollectAttractions() {
    for (SectionBase* section : registry_.SectionsSorted()) {
        auto* attraction = dynamic_cast<SectionUniversal*>(section);
        if (attraction == nullptr) {
            continue;
        }
        const SectionType type = attraction->Type();
        const double profit = SectionsController::GetProfit(attraction);
        const double time = SectionsController::GetProcessingTime(attraction);
        const double stands = attraction->StandsLevel();
        // What the attraction earns with all its stands, before scaling: profit 12, 4 s and 3
        // stands give 9 per second. The options below are shares of this figure.
        const double earn = time > 0 ? profit / time * stands : 0;
        if (!attraction->IsBought()) {
            // The build list sells a row only after the section before it in display order.
            const SectionBase* previous = registry_.GetPreviousSection(attraction);
            if (attraction->Data()->isVisibleInSectionBuildView && previous != nullptr &&
                previous->IsBought()) {
                Offer(PurchaseKind::BuySection, type, -1, attraction->Data()->buyPrice,
                      ShownGain(earn));
            }
            // An unbought attraction has no upgrades to offer, whether or not its row was.
            continue;
        }
        if (!SectionsController::HasMaxLevel(attraction)) {
            const double growth = ProfitGrowth(*attraction, attraction->ProfitLevel());
            Offer(PurchaseKind::Profit, type, -1,
                  SectionsController::GetProfitUpgradeCost(attraction),
                  ShownGain(earn * (growth - 1)));
        }
        if (!SectionsController::HasMaxStandsLevel(attraction)) {
            // One more stand adds what one stand earns now, 9 / 3 = 3 in the example above.
            Offer(PurchaseKind::Stands, type, -1,
                  SectionsController::GetStandsUpgradePrice(attraction),
                  ShownGain(stands > 0 ? earn / stands : 0));
        }
        if (!SectionsController::HasMaxProcessingLevel(attraction)) {
            // At a shrink of 0.8 the same 9 per second grows by 9 * 0.25 = 2.25.
            const double shrink = ServiceTimeShrink(*attraction, attraction->ProcessingLevel());
            Offer(PurchaseKind::Processing, type, -1,
                  SectionsController::GetProcessingUpgradePrice(attraction),
                  ShownGain(shrink > 0 ? earn * (1 / shrink - 1) : 0));
        }
    }
}

void PurchaseCatalog::CollectLifts() {
    auto* lifts = registry_.GetSectionByType<SectionLifts>(SectionType::Lifts);
    if (lifts == nullptr) {
        return;
    }
    const SectionType type = SectionType::Lifts;
    if (!lifts->IsBought()) {
        // Buying the lifts is valued as opening them with one stand at their present ride time.
        // The change is made on a copy, since model_ stays the base for the options that follow.
        ResortFlowModel after = model_;
        after.liftsBought = true;
        after.liftStands = 1;
        after.liftRideTime = SectionsController::GetProcessingTime(lifts);
        Offer(PurchaseKind::BuySection, type, -1,
              SectionsController::GetLiftsStandUpgradePrice(lifts), FlowGain(after));
        // Until the lifts are bought, their stands button sells the section itself, so no upgrade
        // is listed beside it.
        return;
    }
    if (!SectionsController::HasMaxStandsLevel(lifts)) {
        ResortFlowModel after = model_;
        after.liftStands += 1;
        Offer(PurchaseKind::Stands, type, -1, SectionsController::GetLiftsStandUpgradePrice(lifts),
              FlowGain(after));
    }
    if (!SectionsController::HasMaxProcessingLevel(lifts)) {
        ResortFlowModel after = model_;
        // A shorter ride raises the lifts' capacity, yet it gains only as far as more second tours
        // bring in more income; when the lifts already carry every client, the gain is 0.
        after.liftRideTime *= ServiceTimeShrink(*lifts, lifts->ProcessingLevel());
        Offer(PurchaseKind::Processing, type, -1,
              SectionsController::GetProcessingUpgradePrice(lifts), FlowGain(after));
    }
    if (!SectionsController::HasMaxLiftsQueueLevel(lifts)) {
        // A longer lift queue turns fewer clients away; neither the top bar nor the flow model
        // shows that loss, so this never pays back in the bot's eyes.
        Offer(PurchaseKind::LiftsQueue, type, -1,
              SectionsController::GetLiftsQueueUpgradePrice(lifts), 0);
    }
}

void PurchaseCatalog::CollectSpawner() {
    if (spawner_ == nullptr || spawner_->Spawner() == nullptr) {
        return;
    }
    const Components::DemonSpawner& cave = *spawner_->Spawner();
    if (!cave.HasMaxLevel()) {
        ResortFlowModel after = model_;
        // SetDemons also renews the capacity derived from the count; changing the count alone
        // would leave income as it was. Until a visit has been measured the capacity is infinite
        // before and after, so more demons show no gain.
        after.SetDemons(model_.demons + DemonsSpawnerController::demonsPerLevel);
        Offer(PurchaseKind::Demons, SectionType::None, -1, spawner_->GetDemonsUpgradeCost(),
              FlowGain(after));
    }
    if (!cave.HasMaxSinnersLevel()) {
        ResortFlowModel after = model_;
        // The data gives sinners per minute and the model counts per second. More arrivals add
        // income only while arrivals are the tightest stage: going from 0.5 to 0.6 gains nothing
        // if the entrance serves 0.4.
        after.arrivalsPerSecond =
            cave.Data().GetEntrySinnersPerMinute(cave.SinnersLevel() + 1) / 60.0;
        Offer(PurchaseKind::Sinners, SectionType::None, -1, spawner_->GetSinnersUpgradeCost(),
              FlowGain(after));
    }
}

}  // namespace Brimvale::UI
