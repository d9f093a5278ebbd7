#pragma once
// The player who looks in once: buys the first attraction on sale when it can afford it, then
// only watches the resort earn.

#include "lab/bot/BotStrategy.h"

namespace Brimvale::Bot {

class IdleStrategy : public BotStrategy {
public:
    std::string_view Name() const override { return "idle"; }
    BotDecision Decide(const BotView& view) override;
};

}  // namespace Brimvale::Bot
