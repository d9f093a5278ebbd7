#pragma once
// Waits for the best value: it picks the purchase that pays back soonest, whether affordable or
// not, and saves until it can buy exactly that. Upgrades that take longer than ten minutes to
// pay back are never considered (new attractions always are). It moves on to the next resort
// as soon as it holds the price.

#include "lab/bot/BotStrategy.h"

namespace Brimvale::Bot {

class ThriftyStrategy : public BotStrategy {
public:
    static constexpr double longestUpgradePaybackSeconds = 600;

    std::string_view Name() const override { return "thrifty"; }
    BotDecision Decide(const BotView& view) override;
};

}  // namespace Brimvale::Bot
