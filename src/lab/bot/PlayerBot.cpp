/*
 * Plays the game for a set time by stepping the engine, and records what a strategy does with it.
 * Play reports each frame to the recorder and, at every decision interval, checks that the resort
 * is ready, feeds the flow observer and then lets Decide spend. Observe and Decide use the
 * controllers without null checks, so ResortReady must pass first. A move to another resort clears
 * the observer and holds back decisions until the new resort is current.
 */
#include "lab/bot/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "agents/ResortStats.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/SceneFlowComponents.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "lab/bot/BotStrategy.h"
#include "lab/bot/PanelPresses.h"
#include "lab/bot/QuestFollower.h"
#include "lab/bot/RunRecorder.h"
#include "platform/time/Engine.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "ui/bestvalue/PurchaseCatalog.h"

namespace Brimvale::Bot {

using UI::PurchaseCatalog;
using UI::PurchaseKind;
using UI::PurchaseOption;
namespace {

using Controllers::Gameplay::DemonsSpawnerController;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelController;
using Controllers::Gameplay::SectionsController;

// Sections other than SectionUniversal count as owned, so they cannot hold the answer at false. An
// empty registry would give true, but ResortReady rules that out before Decide asks.
bool EveryAttractionOwned(const SectionsController& registry) {
    return std::all_of(registry.Sections().begin(), registry.Sections().end(),
                       [](const Components::SectionBase* section) {
                           return dynamic_cast<const Components::SectionUniversal*>(section) ==
                                      nullptr ||
                                  section->IsBought();
                       });
}

bool AnythingAffordable(const std::vector<PurchaseOption>& options, double money) {
    return std::any_of(options.begin(), options.end(),
                       [money](const PurchaseOption& option) { return option.price <= money; });
}

// Counts resorts from 1; 0 means there is no level controller.
int CurrentResort() {
    const LevelController* levels = LevelController::Instance();
    return levels != nullptr ? levels->CurrentLevelDataIndex() + 1 : 0;
}

}  // namespace

PlayerBot::PlayerBot(platform::Engine& engine, std::unique_ptr<BotStrategy> strategy)
    : engine_(engine), strategy_(std::move(strategy)) {}

PlayerBot::~PlayerBot() = default;

RunRecord PlayerBot::Play(double seconds, double frameSeconds,
                          const std::function<void(double played)>& played) {
    const double start = engine_.time().time;
    start_ = start;
    recorder_ = std::make_unique<RunRecorder>(std::string(strategy_->Name()), seconds, start);
    chores_ = PlayerChores();
    double nextDecision = 0;
    recorder_->OnFrame(0, chores_.tally());
    // Ends on the frame nearest `seconds`; a presser that lets time pass does not lengthen it.
    while (engine_.time().time - start < seconds - frameSeconds / 2) {
        engine_.Step(frameSeconds);
        const double time = engine_.time().time - start;
        recorder_->OnFrame(time, chores_.tally());
        if (played) {
            played(time);
        }
        if (time >= nextDecision) {
            // Skips the slots a long frame ran past, so it brings one decision rather than a
            // burst. With an interval of 1, a frame landing at 3.2 moves nextDecision from 1 to 4.
            while (nextDecision <= time) {
                nextDecision += decisionInterval;
            }
            // A slot that falls while the resort loads is dropped, not made up later.
            if (ResortReady()) {
                Observe(time);
                Decide(time);
            }
        }
    }
    RunRecord record = recorder_->Finish(engine_.time().time - start, chores_.tally());
    recorder_.reset();
    return record;
}

bool PlayerBot::ResortReady() const {
    const SectionsController* registry = SectionsController::Instance();
    if (!Components::EverythingLoadedEventTrigger::IsEverythingLoaded() || registry == nullptr ||
        registry->Sections().empty() || GameController::Instance() == nullptr) {
        return false;
    }
    // Despite its name, movingToResort_ holds the resort being left. After leaving resort 2 it is
    // 2, and the bot waits until CurrentResort() gives 3, so it never acts on the old resort
    // during the change.
    return !movingToResort_ || CurrentResort() == *movingToResort_ + 1;
}

// Without stats or a spawner the counts stay 0, and the reading is still added so that earnings
// can be measured.
void PlayerBot::Observe(double time) {
    ParkFlowObserver::Reading reading;
    reading.time = time;
    reading.totalEarned = GameController::Instance()->TotalEarnedMoney();
    if (const ResortStats* stats = ResortStats::Of(&engine_)) {
        reading.clientsArrived = stats->ClientsArrived();
    }
    if (const DemonsSpawnerController* spawner = DemonsSpawnerController::Instance()) {
        reading.busyDemons = spawner->BusyDemonsCount();
    }
    observer_.Add(reading);
}

void PlayerBot::Decide(double time) {
    // Getting here means ResortReady has passed, so any pending move has arrived.
    movingToResort_.reset();
    const bool watching = strategy_->WatchesResort();
    if (watching) {
        // Comes before the catalog is built, so the options and the money already reflect what the
        // chores changed.
        chores_.Do(time);
    }
    const SectionsController& registry = *SectionsController::Instance();
    const GameController& wallet = *GameController::Instance();
    for (int taps = 0; taps < mostPurchasesPerDecision; ++taps) {
        // Rebuilt on every pass, because a purchase changes the money and can change what is on
        // sale. The view and the chosen index refer to this pass's options only.
        const PurchaseCatalog catalog(registry, DemonsSpawnerController::Instance(),
                                      observer_.VisitSeconds());
        const std::vector<PurchaseOption>& options = catalog.Options();
        // Recorded once per decision, before the first purchase spends money that would change the
        // answer.
        if (taps == 0) {
            recorder_->OnDecision(time, AnythingAffordable(options, wallet.Money()),
                                  EveryAttractionOwned(registry));
        }
        const BotView view{options, wallet.Money(), observer_.EarningsPerSecond(),
                           PanelPresses::NextResortPrice(), attractionsBought_};
        // A player who has the resort in view follows the active quest when it is cheap.
        const std::optional<size_t> detour =
            watching ? QuestFollower::Choose(options, wallet.Money(), observer_.EarningsPerSecond())
                     : std::nullopt;
        // A quest detour goes ahead of the strategy, even when the strategy would save or move on.
        const BotDecision decision = detour ? BotDecision::Buy(*detour) : strategy_->Decide(view);
        if (decision.kind == BotDecision::Kind::MoveResort) {
            // Read before the press, which may already change the current level.
            const int from = CurrentResort();
            if (PanelPresses::MoveToNextResort()) {
                recorder_->OnResortChange(time, from, from + 1, chores_.tally());
                movingToResort_ = from;
                observer_.Clear();
            }
            // Ends the decision even when the move was refused; the next one tries afresh.
            return;
        }
        if (decision.kind != BotDecision::Kind::Buy || decision.option >= options.size()) {
            return;
        }
        const PurchaseOption& option = options[decision.option];
        // A refused press also ends the decision, since another pass could pick the same option
        // again.
        if (!(presser_ ? presser_(option) : PanelPresses::Press(option))) {
            return;
        }
        // When the button was pressed: pressing through the screens takes game time.
        recorder_->OnPurchase(engine_.time().time - start_, option, CurrentResort());
        // A strategy that does not watch the resort does its chores only here, after a successful
        // press.
        if (!watching) {
            chores_.Do(time);
        }
        // Feeds BotView::attractionsBought, which makes the idle strategy stop after its first
        // attraction, within this same loop.
        if (option.BuysAttraction()) {
            ++attractionsBought_;
        }
    }
}

}  // namespace Brimvale::Bot
