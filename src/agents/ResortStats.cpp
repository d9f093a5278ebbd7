/*
 * Keeps running totals and a register of stuck agents keyed by object id. Totals grow through
 * direct calls, except that completed services also arrive through a bus listener held for the
 * object's whole lifetime.
 */
#include "agents/ResortStats.h"

#include "agents/ProgressableStateEvent.h"
#include "agents/StuckAgentWatch.h"
#include "core/EventsController.h"
#include "platform/log/Log.h"

namespace Brimvale {

ResortStats::ResortStats(platform::Engine& engine)
    : watch_(std::make_unique<StuckAgentWatch>(engine, *this)) {
    EventsController::RegisterListener(ProgressableStateEvent::Completed, this,
                                       &ResortStats::OnProgressCompleted);
}

// The bus holds this object's address, so the same event and method must be unregistered before it
// goes.
ResortStats::~ResortStats() {
    EventsController::UnregisterListener(ProgressableStateEvent::Completed, this,
                                         &ResortStats::OnProgressCompleted);
}

ResortStats* ResortStats::Of(platform::Engine* engine) {
    return engine != nullptr ? &engine->Facility<ResortStats>() : nullptr;
}

ResortStats* ResortStats::Current() {
    return Of(platform::Engine::Current());
}

void ResortStats::ReportStuck(uint64_t id, const std::string& kind, const std::string& state) {
    // emplace inserts only an unknown id, so repeated reports neither log again nor replace the
    // first kind.
    if (stuck_.emplace(id, kind).second) {
        platform::log::Warning("Stuck {} {}: {}", kind, id, state);
    }
}

void ResortStats::ClearStuck(uint64_t id) {
    const auto found = stuck_.find(id);
    // Clearing an unreported id does nothing, so callers need not check first.
    if (found == stuck_.end()) {
        return;
    }
    platform::log::Info("The {} {} is moving again", found->second, id);
    stuck_.erase(found);
}

}  // namespace Brimvale
