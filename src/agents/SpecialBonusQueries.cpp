#include "agents/SpecialBonusQueries.h"

namespace Brimvale {

bool SpecialBonusQueries::IsInstantEntryActive() {
    return false;
}

bool SpecialBonusQueries::IsFastProgressActive() {
    return false;
}

float SpecialBonusQueries::CachedFastProgressMultiplier() {
    return 1.0f;
}

}  // namespace Brimvale
