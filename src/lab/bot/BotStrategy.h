#pragma once
// How a bot player spends: at each decision it sees what is for sale and what it holds, and
// either buys one option, moves on to the next resort, or waits.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/bestvalue/PurchaseOption.h"

namespace Brimvale::Bot {

using UI::PurchaseKind;
using UI::PurchaseOption;

struct BotView {
    const std::vector<PurchaseOption>& options;
    double money = 0;
    double earningsPerSecond = 0;           // measured over the last minute
    std::optional<double> nextResortPrice;  // none in the last resort
    int attractionsBought = 0;              // by this bot, in this run
};

struct BotDecision {
    enum class Kind { Wait, Buy, MoveResort };
    Kind kind = Kind::Wait;
    size_t option = 0;  // into BotView::options, for Buy

    static BotDecision Wait() { return {}; }
    static BotDecision Buy(size_t index) { return {Kind::Buy, index}; }
    static BotDecision MoveResort() { return {Kind::MoveResort, 0}; }
};

class BotStrategy {
public:
    virtual ~BotStrategy() = default;
    virtual std::string_view Name() const = 0;
    virtual BotDecision Decide(const BotView& view) = 0;
    // Whether the player has the resort in view at every decision (and so taps dark lights and
    // claims completed quests then), or only when it presses something.
    virtual bool WatchesResort() const { return true; }

    // "greedy", "thrifty" or "idle"; none for another name.
    static std::unique_ptr<BotStrategy> Create(std::string_view name);
    static const std::vector<std::string>& Names();

protected:
    // The option with the shortest payback among those the filter keeps; ties go to the
    // cheaper, then to the earlier one. None when nothing pays back.
    template <class Filter>
    static std::optional<size_t> BestPayback(const BotView& view, Filter keep) {
        std::optional<size_t> best;
        for (size_t i = 0; i < view.options.size(); ++i) {
            const PurchaseOption& option = view.options[i];
            if (option.gainPerSecond <= 0 || !keep(option)) {
                continue;
            }
            if (!best || option.PaybackSeconds() < view.options[*best].PaybackSeconds() ||
                (option.PaybackSeconds() == view.options[*best].PaybackSeconds() &&
                 option.price < view.options[*best].price)) {
                best = i;
            }
        }
        return best;
    }
};

}  // namespace Brimvale::Bot
