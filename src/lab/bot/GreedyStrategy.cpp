/*
 * Tries moving on first, then saving, and buys only when neither applies.
 */
#include "lab/bot/GreedyStrategy.h"

namespace Brimvale::Bot {

BotDecision GreedyStrategy::Decide(const BotView& view) {
    if (view.nextResortPrice) {
        const double missing = *view.nextResortPrice - view.money;
        if (missing <= 0) {
            return BotDecision::MoveResort();
        }
        // Missing 5000 at 10 per second waits, since 600 seconds bring 6000; at 8 they bring 4800
        // and buying continues.
        if (missing <= view.earningsPerSecond * savingHorizonSeconds) {
            return BotDecision::Wait();
        }
    }
    const auto best = BestPayback(
        view, [&view](const PurchaseOption& option) { return option.price <= view.money; });
    return best ? BotDecision::Buy(*best) : BotDecision::Wait();
}

}  // namespace Brimvale::Bot
