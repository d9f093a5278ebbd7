#pragma once
// The special bonuses that change a service: instant entry at the park entrance and fast
// progress elsewhere. The special bonus controller answers these once it exists; until then
// neither bonus is ever active.

namespace Brimvale {

struct SpecialBonusQueries {
    static bool IsInstantEntryActive();
    static bool IsFastProgressActive();
    // Applies only while fast progress is active.
    static float CachedFastProgressMultiplier();
};

}  // namespace Brimvale
