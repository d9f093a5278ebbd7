/*
 * Times raising one event to ten registered listeners, so an iteration covers the dispatch and ten
 * small member calls.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "core/EventsController.h"
#include "economy/GameControllerEvent.h"

namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::Gameplay::GameControllerEvent;

struct MoneyCounter {
    int punches = 0;
    void OnMoneyValueChanged(bool punch) { punches += punch ? 1 : 0; }
};

void BM_RaiseTenListeners(benchmark::State& state) {
    EventsController::Reset();
    std::array<MoneyCounter, 10> counters{};
    for (MoneyCounter& counter : counters) {
        EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &counter,
                                           &MoneyCounter::OnMoneyValueChanged);
    }
    for (auto _ : state) {
        EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, true);
    }
    benchmark::DoNotOptimize(counters[0].punches);
    // One item is one raise, not one listener call.
    state.SetItemsProcessed(state.iterations());
    // The listeners were registered by address and the array dies with this function, so the
    // registrations are dropped before it returns.
    EventsController::Reset();
}
BENCHMARK(BM_RaiseTenListeners);

}  // namespace
