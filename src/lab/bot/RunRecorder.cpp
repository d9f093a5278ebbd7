/*
 * Turns the callbacks of one run into a RunRecord. The constructor notes what had been earned
 * before the run, so later figures are differences from that baseline. OnFrame adds samples on a
 * fixed grid, while OnDecision, OnPurchase and OnResortChange append to the same record_ between
 * them. An open wait lives in waitStart_ until a decision or Finish closes it. Finish comes last
 * and once, because it moves record_ out.
 */
#include "lab/bot/RunRecorder.h"

#include <algorithm>

#include "agents/ProgressableStateEvent.h"
#include "agents/ResortStats.h"
#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/EventsController.h"
#include "data/SectionType.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "sections/SectionsController.h"
#include "ui/bestvalue/PurchaseOption.h"

namespace Brimvale::Bot {

using UI::PurchaseKind;
using UI::PurchaseOption;
namespace {

using Controllers::Gameplay::ClientsController;
using Controllers::Gameplay::DemonsSpawnerController;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelController;
using Controllers::Gameplay::SectionsController;

// In seconds: both the window a sample's rate looks back over and the factor that turns money per
// second into money per minute.
constexpr double kMinute = 60;
// Summing frames may land the clock a hair before a ten-second mark.
constexpr double kClockSlack = 0.01;

}  // namespace

// The two baselines are read here, before the first frame, because the wallet and the stats count
// from before the run. Registering last means that only services completed from now on reach
// servicesCompleted_.
RunRecorder::RunRecorder(std::string strategy, double requestedSeconds, double startGameTime) {
    record_.strategy = std::move(strategy);
    record_.requestedSeconds = requestedSeconds;
    record_.startGameTime = startGameTime;
    if (const GameController* wallet = GameController::Instance()) {
        earnedAtStart_ = wallet->TotalEarnedMoney();
    }
    if (const ResortStats* stats = ResortStats::Current()) {
        clientsPaidAtStart_ = stats->MoneyPaid();
    }
    EventsController::RegisterListener(ProgressableStateEvent::Completed, this,
                                       &RunRecorder::OnServiceCompleted);
}

// Takes the same event, object and method as the registration. Without this the bus would keep a
// pointer to a destroyed recorder.
RunRecorder::~RunRecorder() {
    EventsController::UnregisterListener(ProgressableStateEvent::Completed, this,
                                         &RunRecorder::OnServiceCompleted);
}

void RunRecorder::OnServiceCompleted() {
    ++servicesCompleted_;
}

// The mark moves on by the interval and not to the current time, so late frames don't add up to a
// drift: a sample taken at 10.02 is still followed by the one due at 20. nextSample_ starts at 0,
// so the first frame takes a sample.
void RunRecorder::OnFrame(double time, const PlayerChores::Tally& chores) {
    if (time >= nextSample_ - kClockSlack) {
        TakeSample(time, chores);
        nextSample_ += RunRecord::sampleInterval;
    }
}

RunRecord::Income RunRecorder::IncomeSoFar(const PlayerChores::Tally& chores) const {
    RunRecord::Income income;
    // Total and sections are differences from the baselines, while lights and quests are copied
    // from the tally as they stand.
    if (const GameController* wallet = GameController::Instance()) {
        income.total = wallet->TotalEarnedMoney() - earnedAtStart_;
    }
    if (const ResortStats* stats = ResortStats::Current()) {
        income.sections = stats->MoneyPaid() - clientsPaidAtStart_;
    }
    income.lights = chores.lightsMoney;
    income.quests = chores.questsMoney;
    return income;
}

void RunRecorder::TakeSample(double time, const PlayerChores::Tally& chores) {
    RunRecord::Sample sample;
    sample.time = time;
    sample.income = IncomeSoFar(chores);
    if (const GameController* wallet = GameController::Instance()) {
        sample.money = wallet->Money();
        sample.totalEarned = wallet->TotalEarnedMoney();
    }
    if (const SectionsController* registry = SectionsController::Instance()) {
        sample.shownEarningsPerMinute =
            registry->GetMoneyEarningsPerMinute(Data::SectionType::None);
    }
    if (const ClientsController* clients = ClientsController::Instance()) {
        sample.clientsActive = static_cast<int>(clients->Agents().size());
    }
    if (const DemonsSpawnerController* spawner = DemonsSpawnerController::Instance()) {
        sample.demonsBusy = spawner->BusyDemonsCount();
    }
    // Resorts are numbered from 1 in the record, so level index 0 becomes resort 1.
    if (const LevelController* levels = LevelController::Instance()) {
        sample.resort = levels->CurrentLevelDataIndex() + 1;
    }
    sample.clientsServed = servicesCompleted_;
    // Income over the minute before this sample (or since the run began, when shorter).
    const auto minuteAgo = std::find_if(record_.samples.begin(), record_.samples.end(),
                                        [time](const RunRecord::Sample& earlier) {
                                            return earlier.time >= time - kMinute - kClockSlack;
                                        });
    // The search found the oldest sample inside the window: at 100 seconds that is the one at 40,
    // at 30 seconds the one at 0. Dividing by the real distance keeps a short window right: 50
    // earned in 30 seconds gives 100 a minute. The first sample finds nothing and keeps its
    // default rate, and the time check rules out a division by zero.
    if (minuteAgo != record_.samples.end() && time > minuteAgo->time) {
        sample.earningsPerMinute =
            (sample.totalEarned - minuteAgo->totalEarned) / (time - minuteAgo->time) * kMinute;
    }
    record_.samples.push_back(sample);
}

void RunRecorder::OnDecision(double time, bool anythingAffordable, bool everyAttractionOwned) {
    // Only the first such moment counts, and only before the first move; owning everything in a
    // later resort leaves the figure alone.
    if (everyAttractionOwned && !leftFirstResort_ && !record_.allAttractionsOwned) {
        record_.allAttractionsOwned = time;
    }
    // A wait opens at the first decision with nothing affordable and lasts until the first one
    // with something affordable; decisions in between change nothing.
    if (!anythingAffordable && !waitStart_) {
        waitStart_ = time;
    } else if (anythingAffordable && waitStart_) {
        CloseWait(time);
    }
}

// Needs an open wait, which both callers check. With a wait from 100 to 220 and all attractions
// owned at 150, the overall candidate is 120 seconds and the one before all attractions is
// min(220, 150) - 100 = 50. Until all are owned the cut is the closing time, so the whole wait
// counts for both. On a tie the earlier wait stays.
void RunRecorder::CloseWait(double time) {
    const double start = *waitStart_;
    waitStart_.reset();
    if (time - start > record_.longestWait.length) {
        record_.longestWait = {start, time - start};
    }
    const double cut = record_.allAttractionsOwned.value_or(time);
    if (start < cut &&
        std::min(time, cut) - start > record_.longestWaitBeforeAllAttractions.length) {
        record_.longestWaitBeforeAllAttractions = {start, std::min(time, cut) - start};
    }
}

// `resort` must use the samples' numbering from 1, since RunSummary compares it with the first
// sample's resort.
void RunRecorder::OnPurchase(double time, const PurchaseOption& option, int resort) {
    record_.purchases.push_back({time, option.Label(), option.price, option.gainPerSecond, resort,
                                 option.BuysAttraction()});
}

// The income is taken at the moment of the move, which is what gives RunSummary the first resort's
// share.
void RunRecorder::OnResortChange(double time, int from, int to, const PlayerChores::Tally& chores) {
    record_.resortChanges.push_back({time, from, to, IncomeSoFar(chores)});
    leftFirstResort_ = true;
}

RunRecord RunRecorder::Finish(double time, const PlayerChores::Tally& chores) {
    // Skipped when a sample already stands at the end time, so no time appears twice. Afterwards
    // there is at least one sample, which front() below relies on.
    if (record_.samples.empty() || record_.samples.back().time < time) {
        TakeSample(time, chores);
    }
    if (waitStart_) {
        CloseWait(time);
    }
    record_.income = IncomeSoFar(chores);
    const int firstResort = record_.samples.front().resort;
    // The resort of a claim is worked out from the moves before it: with moves at 300 and 900 from
    // resort 1, a claim at 300 belongs to resort 1 and one at 500 to resort 2. This counts on each
    // move going up by one resort.
    for (const PlayerChores::QuestClaim& claim : chores.claims) {
        // The chores run before a decision's move, so a claim at a move's time came before it.
        const auto movesBefore = std::count_if(
            record_.resortChanges.begin(), record_.resortChanges.end(),
            [&claim](const RunRecord::ResortChange& change) { return change.time < claim.time; });
        record_.questClaims.push_back({claim.time, claim.name, claim.money, claim.diamonds,
                                       firstResort + static_cast<int>(movesBefore)});
    }
    record_.lightsRepaired = chores.lightsRepaired;
    record_.questsClaimed = chores.questsClaimed;
    record_.questsDiamonds = chores.questsDiamonds;
    record_.endTime = time;
    // A member isn't moved on return by itself; without std::move the whole record would be
    // copied.
    return std::move(record_);
}

}  // namespace Brimvale::Bot
