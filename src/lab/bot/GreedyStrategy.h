#pragma once
// Spends whenever it can: of everything it can afford now, it buys what pays back soonest.
// Once the next resort's price is within ten minutes of its current earnings it stops buying
// and saves, and moves on as soon as it holds the price.

#include "lab/bot/BotStrategy.h"

namespace Brimvale::Bot {

class GreedyStrategy : public BotStrategy {
public:
    static constexpr double savingHorizonSeconds = 600;

    std::string_view Name() const override { return "greedy"; }
    BotDecision Decide(const BotView& view) override;
};

}  // namespace Brimvale::Bot
