/*
 * Creates a bot strategy from its name and lists the names it accepts; a new strategy has to be
 * added to both functions.
 */
#include "ui/bot/BotStrategy.h"

#include "ui/bot/GreedyStrategy.h"
#include "ui/bot/IdleStrategy.h"
#include "ui/bot/ThriftyStrategy.h"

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
    // The match is exact, so an unknown or differently cased name gives null.
    return nullptr;
}

const std::vector<std::string>& BotStrategy::Names() {
    static const std::vector<std::string> names{"greedy", "thrifty", "idle"};
    return names;
}

}  // namespace Brimvale::Bot
