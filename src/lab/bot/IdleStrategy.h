#pragma once
// The player who looks in once: buys the first attraction on sale when it can afford it (and
// relights the dark lights and claims a quest while at it), then leaves the resort to earn.

#include "lab/bot/BotStrategy.h"

namespace Brimvale::Bot {

class IdleStrategy : public BotStrategy {
public:
    std::string_view Name() const override { return "idle"; }
    BotDecision Decide(const BotView& view) override;
    bool WatchesResort() const override { return false; }
};

}  // namespace Brimvale::Bot
