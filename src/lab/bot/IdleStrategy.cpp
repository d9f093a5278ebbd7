#include "lab/bot/IdleStrategy.h"

namespace Brimvale::Bot {

BotDecision IdleStrategy::Decide(const BotView& view) {
    if (view.attractionsBought > 0) {
        return BotDecision::Wait();
    }
    // The cheapest attraction on sale is the one the build list offers first.
    std::optional<size_t> first;
    for (size_t i = 0; i < view.options.size(); ++i) {
        const PurchaseOption& option = view.options[i];
        if (option.BuysAttraction() && (!first || option.price < view.options[*first].price)) {
            first = i;
        }
    }
    if (first && view.options[*first].price <= view.money) {
        return BotDecision::Buy(*first);
    }
    return BotDecision::Wait();
}

}  // namespace Brimvale::Bot
