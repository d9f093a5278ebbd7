// The interface's share of a frame on the busiest ordinary screen: the whole headless game on
// the first resort with the HUD drawn, the resorts panel open over it and a reward of coins and
// diamonds always in flight (a new one starts whenever the last has landed). The game's frame
// runs untimed; what is timed is the interface's work of that frame, as the render step does
// it: the tweens (the flights, punches and slides), layout, text shaping and the draw list.
//
// Counters: sprites in flight on average and the draw list's quads.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiDrawData.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/hud/FlyingCurrencyView.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::UI::FlyingCurrencyView;
using Clock = std::chrono::steady_clock;

void BM_HudWithOpenViewAndFlyingCurrency(benchmark::State& state) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    platform::Engine& engine = game.engine();
    platform::ui::UiSystem& ui = engine.Facility<platform::ui::UiSystem>();
    ui.SetDrawing(true);
    if (!game.RunUntilLoaded()) {
        state.SkipWithError("the game did not load");
        return;
    }
    game.Run("tutorial complete all");
    game.Run("money add 123456789");
    game.Seconds(2);
    Brimvale::Controllers::Project::CanvasController::Instance()->ChangeViewTo("ResortView");
    game.Seconds(1);

    // The frame's interface work is taken out of the engine's frame and done here, timed.
    platform::TweenSystem& tweens = *platform::TweenSystem::Of(engine);
    engine.RemoveSystem(tweens);
    engine.RemoveSystem(ui);
    FlyingCurrencyView& flights = *FlyingCurrencyView::Instance();
    double sprites = 0;
    size_t quads = 0;
    for (auto _ : state) {
        if (flights.SpritesInFlight() == 0) {
            flights.AddMoneyWithTween(1000, 10);
            flights.AddDiamondWithTween(10, 10);
        }
        game.Frames(1);
        const auto start = Clock::now();
        tweens.Tick(engine.time());
        ui.Update();
        quads = ui.drawList().vertices.size() / 4;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        sprites += flights.SpritesInFlight();
    }
    engine.AddSystem(platform::FramePhase::AfterRoutines, tweens);
    engine.AddSystem(platform::FramePhase::Render, ui);
    state.counters["spritesInFlight"] = sprites / static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_HudWithOpenViewAndFlyingCurrency)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
