#pragma once
// A player reads the active quest and, when what it asks for is cheap, does it: the purchase
// the quest's objective names (buy that section, raise that track, upgrade the spawner), if it
// costs at most a minute of the resort's measured income. Counter quests (serve clients,
// relight lights) name no purchase.

#include <optional>
#include <vector>

#include "ui/bestvalue/PurchaseOption.h"

namespace Brimvale::Controllers::Gameplay {
class Quest;
}

namespace Brimvale::Bot {

using UI::PurchaseKind;
using UI::PurchaseOption;

class QuestFollower {
public:
    // How much of its income a player spends on a quest's detour.
    static constexpr double detourSeconds = 60;

    // The option the quest asks for; none when it names no purchase on offer.
    static std::optional<size_t> OptionFor(const Controllers::Gameplay::Quest& quest,
                                           const std::vector<PurchaseOption>& options);
    // The option for the active quest (if it is open) when it is affordable and cheap enough.
    static std::optional<size_t> Choose(const std::vector<PurchaseOption>& options, double money,
                                        double earningsPerSecond);
};

}  // namespace Brimvale::Bot
