#pragma once
// A bot player: steps the game at the fixed frame, nothing skipped, and once per game second
// looks at the resort, relights dark mystic lights and claims completed quests (PlayerChores),
// follows the active quest when it is cheap (QuestFollower), otherwise lets its strategy
// choose, and presses the buttons a player would (PanelPresses). The run is recorded
// (RunRecorder).

#include <functional>
#include <memory>
#include <optional>

#include "lab/bot/ParkFlowObserver.h"
#include "lab/bot/PlayerChores.h"
#include "lab/bot/RunRecord.h"
#include "ui/bestvalue/PurchaseOption.h"

namespace platform {
class Engine;
}

namespace Brimvale::Bot {

using UI::PurchaseKind;
using UI::PurchaseOption;

class BotStrategy;
class RunRecorder;

class PlayerBot {
public:
    static constexpr double decisionInterval = 1;  // game seconds
    // A player's taps within one decision.
    static constexpr int mostPurchasesPerDecision = 5;

    PlayerBot(platform::Engine& engine, std::unique_ptr<BotStrategy> strategy);
    ~PlayerBot();
    PlayerBot(const PlayerBot&) = delete;
    PlayerBot& operator=(const PlayerBot&) = delete;

    // How a chosen purchase is made; the panels' presses (PanelPresses) unless told otherwise.
    // Another way may let game time pass (opening the panel on screen first).
    using Presser = std::function<bool(const PurchaseOption&)>;
    void SetPresser(Presser presser) { presser_ = std::move(presser); }

    // Plays `seconds` of game time in frames of `frameSeconds` and returns what it measured;
    // `played`, when given, hears the game seconds played after every frame.
    RunRecord Play(double seconds, double frameSeconds,
                   const std::function<void(double played)>& played = {});

private:
    bool ResortReady() const;
    void Decide(double time);
    void Observe(double time);

    platform::Engine& engine_;
    std::unique_ptr<BotStrategy> strategy_;
    Presser presser_;
    std::unique_ptr<RunRecorder> recorder_;
    ParkFlowObserver observer_;
    PlayerChores chores_;
    double start_ = 0;                   // game time the run started at
    std::optional<int> movingToResort_;  // 0-based index of the resort being loaded
    int attractionsBought_ = 0;
};

}  // namespace Brimvale::Bot
