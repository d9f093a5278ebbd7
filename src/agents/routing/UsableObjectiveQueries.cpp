/*
 * Asks the running engine for its spot components afresh on each call, so nothing is cached
 * between lookups. OfType filters them by type and logs when none match; two of the lookups then
 * take the first or a random one. Without an engine the list is empty, which ends in the same null
 * result.
 */
#include "agents/routing/UsableObjectiveQueries.h"

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/time/Engine.h"

namespace Brimvale {

using Modules::Tessel::NonSectionUsableObjective;
using Modules::Tessel::NonUsableObjectiveType;

namespace {

std::vector<NonSectionUsableObjective*> OfType(NonUsableObjectiveType type) {
    std::vector<NonSectionUsableObjective*> found;
    for (NonSectionUsableObjective* spot : UsableObjectiveQueries::NonSectionUsableObjectives()) {
        if (spot->Type() == type) {
            found.push_back(spot);
        }
    }
    if (found.empty()) {
        platform::log::Info("NonSectionUsableObjective not found.");
    }
    return found;
}

}  // namespace

std::vector<NonSectionUsableObjective*> UsableObjectiveQueries::NonSectionUsableObjectives() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr ? engine->FindObjectsByType<NonSectionUsableObjective>()
                             : std::vector<NonSectionUsableObjective*>{};
}

NonSectionUsableObjective* UsableObjectiveQueries::GetNonSectionUsableObjectiveByType(
    NonUsableObjectiveType type) {
    const auto found = OfType(type);
    return found.empty() ? nullptr : found.front();
}

NonSectionUsableObjective* UsableObjectiveQueries::GetRandomNonSectionUsableObjectiveByType(
    NonUsableObjectiveType type) {
    const auto found = OfType(type);
    if (found.empty()) {
        return nullptr;
    }
    // The upper bound is the size itself: three spots give Range(0, 3) for indices 0 to 2. The
    // empty case has returned above, so there is at least one index to draw.
    return found[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(found.size())))];
}

Modules::Tessel::IUsableObjective* UsableObjectiveQueries::GetRandomUsableObjective(
    Data::SectionType /*type*/) {
    platform::log::Info("IUsableSection not found.");
    return nullptr;
}

}  // namespace Brimvale
