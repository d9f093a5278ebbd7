/*
 * Forwards each query to the registered special bonus state and answers with a neutral value when
 * none is registered.
 */
#include "agents/SpecialBonusQueries.h"

#include "core/ServiceLocator.h"
#include "economy/ProgressionQueries.h"

namespace Brimvale {
namespace {

// Looked up on every query and not cached, so a state registered or removed later is noticed.
const Controllers::Gameplay::ISpecialBonusState* State() {
    return ServiceLocator<Controllers::Gameplay::ISpecialBonusState>::Instance();
}

}  // namespace

bool SpecialBonusQueries::IsInstantEntryActive() {
    const auto* state = State();
    return state != nullptr && state->IsInstantEntryActive();
}

bool SpecialBonusQueries::IsFastProgressActive() {
    const auto* state = State();
    return state != nullptr && state->IsFastProgressActive();
}

float SpecialBonusQueries::CachedFastProgressMultiplier() {
    const auto* state = State();
    // 1 leaves a time or speed unchanged when multiplied.
    return state != nullptr ? state->CachedFastProgressMultiplier() : 1.0f;
}

double SpecialBonusQueries::GetVipReward() {
    const auto* state = State();
    return state != nullptr ? state->GetVipReward() : 0.0;
}

}  // namespace Brimvale
