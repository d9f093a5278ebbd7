/*
 * Wraps the engine's Localization in a callable; it keeps a raw pointer, so it must not outlive
 * that facility.
 */
#include "ui/quests/GameTermLookup.h"

#include "platform/locale/Localization.h"
#include "platform/time/Engine.h"

namespace Brimvale::UI {

Controllers::Gameplay::TermLookup GameTermLookup(platform::Engine& engine) {
    platform::Localization* terms = &engine.Facility<platform::Localization>();
    return [terms](std::string_view term) { return terms->Get(term); };
}

}  // namespace Brimvale::UI
