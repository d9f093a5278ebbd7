// The desktop game's frame in a real window (Mesa under an X server of the benchmark's own, the
// software rasteriser on machines without a GPU): the first resort's frame split into the
// simulation, the render submission (building the frame and issuing its GL commands) and the
// swap (which waits for the rasteriser), at 540 x 960 and 1080 x 1920, with the interface drawn
// over it as the game does (and, in one variant, a panel open); and the time from starting the
// program to its first drawn frame.
//
// Targets: submission at most 2 ms and 60 draw calls with 500 clients; a whole frame of a normal
// resort at most 16.7 ms at 540 x 960 and 33 ms at 1080 x 1920; the first frame within 400 ms.
// LP_NUM_THREADS sets the software rasteriser's threads (CI machines have two).

#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BusyResort.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/UiOverlayPass.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "support/Spawn.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "support/VirtualDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// One X server for the whole run; nullptr (with the reason) where none can be started.
const testsupport::VirtualDisplay* Display(std::string& reason) {
    static testsupport::VirtualDisplay display;
    if (!display.ok()) {
        reason = display.reason();
        return nullptr;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return &display;
}

// A busy first resort (`clients` restored into it) in a window of `width` x `height`, with the
// settings panel open over it when `panel` is set.
void MeasureFrames(benchmark::State& state, int width, int height, int clients,
                   bool panel = false) {
    std::string reason;
    if (Display(reason) == nullptr) {
        state.SkipWithError(reason.c_str());
        return;
    }
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    platform::Engine& engine = game.engine();
    std::string error;
    platform::WindowOptions options;
    options.size = glm::ivec2(width, height);
    options.vsync = false;
    platform::SdlWindow window(engine, options, error);
    std::unique_ptr<platform::GlRenderer> renderer;
    if (window.ok()) {
        renderer = std::make_unique<platform::GlRenderer>(engine, window, error);
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::RenderWorld& world = engine.Facility<platform::RenderWorld>();
    platform::UiOverlayPass interface(engine.Facility<platform::ui::UiSystem>());
    world.AddOverlayPass(interface);
    // Figures move only where the scene is drawn: the window's backend makes them.
    world.SetBackend(renderer.get());
    bench::OpenEverything(game);
    bench::Populate(clients);
    game.Frames(150);
    if (panel) {
        game.Run("settings show");
        game.Frames(30);
    }

    platform::RenderFrame frame;
    double simulation = 0;
    double submission = 0;
    double building = 0;  // the game's share of the submission: the frame built on the CPU
    double swap = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine.Step(1.0 / 30.0);
        const Clock::time_point simulated = Clock::now();
        platform::FrameBuilder::Build(engine, world, frame, window.drawableSize());
        const Clock::time_point built = Clock::now();
        renderer->Submit(frame);
        const Clock::time_point submitted = Clock::now();
        renderer->Present();
        const Clock::time_point shown = Clock::now();
        simulation += Milliseconds(simulated - start);
        submission += Milliseconds(submitted - simulated);
        building += Milliseconds(built - simulated);
        swap += Milliseconds(shown - submitted);
    }
    world.SetBackend(nullptr);
    world.RemoveOverlayPass(interface);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["simulation_ms"] = simulation / frames;
    state.counters["submission_ms"] = submission / frames;
    state.counters["build_ms"] = building / frames;
    state.counters["swap_ms"] = swap / frames;
    state.counters["frame_ms"] = (simulation + submission + swap) / frames;
    state.counters["draw_calls"] = static_cast<double>(renderer->lastDrawCalls());
    state.counters["ui_draw_calls"] = static_cast<double>(interface.drawCalls());
    state.counters["drawn"] = static_cast<double>(frame.visibleRenderers);
    double triangles = 0;
    for (const platform::MeshBatch& batch : frame.batches) {
        triangles += static_cast<double>(batch.instances.size() *
                                         platform::MeshOf(batch.shape).indices.size() / 3);
    }
    state.counters["triangles"] = triangles;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string(renderer->softwareRasteriser() ? "software" : "hardware") +
                   " rasteriser, LP_NUM_THREADS=" + (threads != nullptr ? threads : "default"));
}

void BM_WindowFrame500Clients(benchmark::State& state) {
    MeasureFrames(state, 540, 960, 500);
}
BENCHMARK(BM_WindowFrame500Clients)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A normal resort: everything bought and a crowd of the size the arrivals keep up.
void BM_WindowFrameNormalResort(benchmark::State& state) {
    MeasureFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 40);
}
BENCHMARK(BM_WindowFrameNormalResort)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The same with a panel of the interface open over the resort.
void BM_WindowFrameNormalResortWithPanel(benchmark::State& state) {
    MeasureFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 40,
                  true);
}
BENCHMARK(BM_WindowFrameNormalResortWithPanel)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// From starting the program to its first drawn frame (the loading screen), as the player waits
// for it: the wall time until the program reports it, and the program's own figure.
void BM_StartToFirstFrame(benchmark::State& state) {
    std::string reason;
    if (Display(reason) == nullptr) {
        state.SkipWithError(reason.c_str());
        return;
    }
    signal(SIGPIPE, SIG_IGN);
    std::vector<double> walls;
    std::vector<double> owns;
    for (auto _ : state) {
        testsupport::TempDir data;
        char errorsPath[] = "/tmp/brimvale-first-frame-XXXXXX";
        const int errors = mkstemp(errorsPath);
        const Clock::time_point start = Clock::now();
        const testsupport::SpawnedProgram game = testsupport::Spawn(
            "brimvale", {"--fixed-step", "--size", "540x960", "--data-dir", data.Path().string()},
            {}, errors);
        // The program logs the line, then reads its console; wait for the line.
        std::string log;
        double wall = -1;
        while (wall < 0 && Milliseconds(Clock::now() - start) < 10000) {
            usleep(2000);
            std::ifstream read(errorsPath);
            log.assign(std::istreambuf_iterator<char>(read), {});
            if (log.find("First frame drawn") != std::string::npos) {
                wall = Milliseconds(Clock::now() - start);
            }
        }
        [[maybe_unused]] const ssize_t written = write(game.input, "quit\n", 5);
        close(game.input);
        waitpid(game.pid, nullptr, 0);
        close(game.output);
        close(errors);
        unlink(errorsPath);
        const size_t at = log.find("First frame drawn ");
        if (wall < 0 || at == std::string::npos) {
            state.SkipWithError("the game drew no frame within 10 s");
            return;
        }
        walls.push_back(wall);
        owns.push_back(std::stod(log.substr(at + 18)));
    }
    std::sort(walls.begin(), walls.end());
    std::sort(owns.begin(), owns.end());
    state.counters["wall_ms_median"] = walls[walls.size() / 2];
    state.counters["own_ms_median"] = owns[owns.size() / 2];
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
