// The renderer's CPU side without a window: building the frame of the first resort (culling,
// one batch per shape and material, the draw order, particles) as the window would be given it,
// with a crowd of 100, 500 and 2000 clients. The target: at most 2 ms and 60 draw calls with 500.
//
// Counters: the scene's draw calls, the renderers drawn and culled, and the clients present.

#include <benchmark/benchmark.h>

#include <memory>

#include "BusyResort.h"
#include "agents/clients/ClientsController.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderWorld.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

void BM_BuildFrame(benchmark::State& state) {
    testsupport::TempDir data;
    auto game = std::make_unique<testsupport::TestGame>(data.Path());
    bench::OpenEverything(*game);
    bench::Populate(static_cast<int>(state.range(0)));
    game->Frames(150);
    // The whole park in view, as far as the player can zoom out.
    game->Run("camera focus 0 40 32");
    game->Frames(1);

    platform::Engine& engine = game->engine();
    const platform::RenderWorld& world = engine.Facility<platform::RenderWorld>();
    platform::RenderFrame frame;
    for (auto _ : state) {
        platform::FrameBuilder::Build(engine, world, frame, {1080, 1920});
        benchmark::DoNotOptimize(frame.visibleRenderers);
    }
    state.counters["draw_calls"] = static_cast<double>(frame.SceneDrawCalls());
    state.counters["drawn"] = static_cast<double>(frame.visibleRenderers);
    state.counters["culled"] = static_cast<double>(frame.culledRenderers);
    state.counters["clients"] = static_cast<double>(
        Brimvale::Controllers::Gameplay::ClientsController::Instance()->Agents().size());
}
BENCHMARK(BM_BuildFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
