// Cost of resuming waiting routines beside a plain virtual call per object.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

// Its routine never ends: it counts a step and waits for the next frame. Routines started on the
// same Walker share its single counter.
struct Walker : platform::Component {
    int steps = 0;
    platform::Routine Walk() {
        for (;;) {
            ++steps;
            co_await platform::NextFrame();
        }
    }
};

// Hangs all the routines on one component and drives the scheduler directly, so the rest of an
// engine frame stays out of the figure.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    testsupport::TestEngine world;
    const auto count = static_cast<int>(state.range(0));
    Walker& walker = world.Create("walker").AddComponent<Walker>();
    for (int i = 0; i < count; ++i) {
        walker.StartRoutine(walker.Walk());
    }
    platform::RoutineScheduler& scheduler = world.engine().routines();
    int64_t frame = 1;
    for (auto _ : state) {
        // The clock moves on by 1/30 s and one frame number before each resume, so that waits for
        // the next frame fall due.
        scheduler.SetClock(static_cast<double>(frame) / 30.0, frame);
        scheduler.ResumeFrame();
        ++frame;
    }
    benchmark::DoNotOptimize(walker.steps);
    state.SetItemsProcessed(state.iterations() * count);
    // The rate is routines per second, and inverting it gives seconds per routine: 10000 routines
    // in 200 us come out as 20 ns.
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Ticker {
    virtual ~Ticker() = default;
    virtual void Tick() = 0;
};
struct CountingTicker final : Ticker {
    int steps = 0;
    void Tick() override { ++steps; }
};

// The baseline: each object has its own allocation and is called through the base pointer.
void BM_VirtualCallPerObject(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<Ticker>> objects;
    for (size_t i = 0; i < count; ++i) {
        objects.push_back(std::make_unique<CountingTicker>());
    }
    for (auto _ : state) {
        for (auto& object : objects) {
            object->Tick();
        }
        // Makes the compiler treat the counters as read elsewhere, so the increments have to reach
        // memory in each pass.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * static_cast<int64_t>(count)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VirtualCallPerObject)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
