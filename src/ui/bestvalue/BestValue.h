#pragma once
// The purchase that pays back soonest among those the wallet covers now, valued as the bot
// values them (PurchaseCatalog); the answer is kept for a second of game time, so badges on
// many buttons cost one valuation a second. None until the tutorial is completed, while the
// player has switched the badge off, or when nothing affordable adds income.

#include <optional>

#include "ui/bestvalue/PurchaseOption.h"

namespace platform {
class Engine;
}

namespace Brimvale::UI {

class BestValue {
public:
    static constexpr double refreshSeconds = 1;

    static std::optional<PurchaseOption> Current(const platform::Engine& engine);
    // The soonest payback among the options the money covers; none when none adds income.
    static std::optional<PurchaseOption> Soonest(const std::vector<PurchaseOption>& options,
                                                 double money);
};

}  // namespace Brimvale::UI
