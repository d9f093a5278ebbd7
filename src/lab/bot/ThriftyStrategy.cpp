/*
 * Turns each view into one decision and keeps no state between calls; the move is tested first, so
 * a held resort price wins over any purchase.
 */
#include "lab/bot/ThriftyStrategy.h"

namespace Brimvale::Bot {

BotDecision ThriftyStrategy::Decide(const BotView& view) {
    if (view.nextResortPrice && view.money >= *view.nextResortPrice) {
        return BotDecision::MoveResort();
    }
    // An upgrade that pays back in exactly 600 seconds still passes.
    const auto best = BestPayback(view, [](const PurchaseOption& option) {
        return !option.IsUpgrade() || option.PaybackSeconds() <= longestUpgradePaybackSeconds;
    });
    if (best && view.options[*best].price <= view.money) {
        return BotDecision::Buy(*best);
    }
    return BotDecision::Wait();
}

}  // namespace Brimvale::Bot
