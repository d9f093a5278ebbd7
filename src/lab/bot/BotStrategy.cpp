/*
 * Maps a strategy name to a new object the caller owns. Matching is exact and case-sensitive, so
 * "Greedy" gives null. Names() is a separate list, so a new strategy must be added in both places.
 */
#include "lab/bot/BotStrategy.h"

#include "lab/bot/GreedyStrategy.h"
#include "lab/bot/IdleStrategy.h"
#include "lab/bot/ThriftyStrategy.h"

namespace Brimvale::Bot {

std::unique_ptr<BotStrategy> BotStrategy::Create(std::string_view name) {
    if (name == "greedy") {
        return std::make_unique<GreedyStrategy>();
    }
    if (name == "thrifty") {
        return std::make_unique<ThriftyStrategy>();
    }
    if (name == "idle") {
        return std::make_unique<IdleStrategy>();
    }
    return nullptr;
}

const std::vector<std::string>& BotStrategy::Names() {
    static const std::vector<std::string> names{"greedy", "thrifty", "idle"};
    return names;
}

}  // namespace Brimvale::Bot
