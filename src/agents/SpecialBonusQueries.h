#pragma once
// The special bonuses as the agents see them: instant entry at the park entrance, fast progress
// elsewhere and the VIP client's reward. Without a special bonus controller neither timed bonus
// is ever active.

namespace Brimvale {

struct SpecialBonusQueries {
    static bool IsInstantEntryActive();
    static bool IsFastProgressActive();
    // Applies only while fast progress is active.
    static float CachedFastProgressMultiplier();
    static double GetVipReward();
};

}  // namespace Brimvale
