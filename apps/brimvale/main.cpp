// The desktop game: the same game as brimvale-headless in an SDL2 window drawn with OpenGL.
// The frame loop feeds the engine the real frame time; with --fixed-step it runs the headless
// step and clocks instead and the game advances only through the console's step and frames.
// Console commands (from --script or standard input) run between frames, one JSON line each.
// The window's own services replace the headless ones: the interface drawn over the resort,
// rumble on a controller, the desktop's URL handler, the system's language until the player's
// saved one loads, and a frame pacer for the battery mode.

#include <algorithm>
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ConsoleFeed.h"
#include "core/SaveWatcher.h"
#include "lab/AppOptions.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/content/ContentError.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/SdlHaptics.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/SdlUrlOpener.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/UiOverlayPass.h"
#include "platform/locale/Localization.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SceneRenderer.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"
#include "platform/time/FramePacer.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiSystem.h"

namespace {

using Clock = std::chrono::steady_clock;
using Brimvale::AppKind;
using Brimvale::Console;

// A frame longer than this (a drag of the window, a breakpoint) is not simulated in one go.
constexpr double kLongestFrame = 0.1;
// Minimised, the game steps this often: reminders come on time and the clock runs, for next to
// no work.
constexpr auto kMinimisedStep = std::chrono::milliseconds(100);

// The interface's glyphs and pictures, drawn on other cores while the window opens: they are
// most of the time to the first frame otherwise. Nothing else uses the fonts until it is done.
std::future<std::vector<uint8_t>> PrepareInterfaceArt(platform::Engine& engine) {
    platform::ui::UiSystem& ui = engine.Facility<platform::ui::UiSystem>();
    return std::async(std::launch::async, [&ui] {
        ui.atlas().Build();
        return platform::ui::SpriteSheet::Paint();
    });
}

// The interface drawn after the 3D scene for as long as it lives.
class InterfaceOverlay {
public:
    InterfaceOverlay(platform::Engine& engine, std::vector<uint8_t> sprites)
        : world_(engine.Facility<platform::RenderWorld>()),
          pass_(engine.Facility<platform::ui::UiSystem>(), std::move(sprites)) {
        world_.AddOverlayPass(pass_);
    }
    ~InterfaceOverlay() { world_.RemoveOverlayPass(pass_); }
    InterfaceOverlay(const InterfaceOverlay&) = delete;
    InterfaceOverlay& operator=(const InterfaceOverlay&) = delete;

private:
    platform::RenderWorld& world_;
    platform::UiOverlayPass pass_;
};

// The desktop's haptics and URL opener in the game's services while the window runs.
class DesktopServices {
public:
    explicit DesktopServices(platform::Engine& engine) : services_(engine.services()) {
        previousHaptics_ = std::exchange(services_.haptics, &haptics_);
        previousOpener_ = std::exchange(services_.urlOpener, &opener_);
    }
    ~DesktopServices() {
        services_.haptics = previousHaptics_;
        services_.urlOpener = previousOpener_;
    }
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    platform::PlatformServices& services_;
    platform::SdlHaptics haptics_;
    platform::SdlUrlOpener opener_;
    platform::Haptics* previousHaptics_ = nullptr;
    platform::UrlOpener* previousOpener_ = nullptr;
};

// Window-only commands: the window's life as the window system would report it.
void AddWindowCommands(Console& console, platform::SdlWindow& window, platform::Engine& engine) {
    console.Add("window", "window <minimize|restore|close>",
                [&window, &engine](const Console::Arguments& arguments) {
                    Console::ExpectCount(arguments, 1, 1, "window <minimize|restore|close>");
                    using Lifecycle = platform::SdlWindow::Lifecycle;
                    const std::string& what = arguments[0];
                    if (what != "minimize" && what != "restore" && what != "close") {
                        throw Brimvale::CommandError("usage: window <minimize|restore|close>");
                    }
                    Brimvale::SaveWatcher watcher;
                    window.Simulate(what == "minimize"  ? Lifecycle::Minimize
                                    : what == "restore" ? Lifecycle::Restore
                                                        : Lifecycle::Close);
                    return nlohmann::ordered_json{{"paused", engine.isPaused()},
                                                  {"saved", watcher.saved},
                                                  {"closing", window.closeRequested()}};
                });
}

bool RunPendingCommands(Brimvale::ConsoleFeed& feed, Console& console, double patience) {
    bool ran = false;
    while (!console.quitRequested()) {
        std::optional<std::string> line = feed.Next(ran ? 0.0 : patience);
        if (!line) {
            break;
        }
        std::cout << console.Execute(*line) << std::endl;
        ran = true;
    }
    return ran;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    const std::optional<Brimvale::AppOptions> options =
        Brimvale::ParseAppOptions(argc, argv, AppKind::Desktop, BRIMVALE_CONTENT_DIR);
    if (!options) {
        std::cerr << Brimvale::AppUsage(AppKind::Desktop);
        return 2;
    }
    Brimvale::ConsoleFeed feed(options->script);
    if (!feed.opened()) {
        std::cerr << "cannot read the script " << options->script << "\n";
        return 2;
    }

    std::unique_ptr<Brimvale::GameHost> host;
    try {
        std::unique_ptr<platform::Clocks> clocks;
        if (options->fixedStep) {
            clocks =
                std::make_unique<platform::SimulatedClocks>(platform::SimulatedClocks::FromDevice(
                    options->wallOffset, options->bootOffset, options->rebooted));
        } else {
            clocks = std::make_unique<platform::SystemClocks>();
        }
        Brimvale::GameOptions game = options->game;
        game.language = platform::LanguageFromEnvironment();  // the saved setting, once read, wins
        host = std::make_unique<Brimvale::GameHost>(std::move(game), std::move(clocks));
    } catch (const platform::ContentError& error) {
        platform::log::Error("The game content is broken: {}", error.what());
        return 1;
    }
    platform::Engine& engine = host->engine();
    std::future<std::vector<uint8_t>> interfaceArt = PrepareInterfaceArt(engine);

    std::string error;
    platform::WindowOptions windowOptions;
    windowOptions.size = options->size;
    windowOptions.vsync = !options->fixedStep;  // a scripted run goes as fast as it can
    platform::SdlWindow window(engine, windowOptions, error);
    std::unique_ptr<platform::GlRenderer> renderer;
    std::unique_ptr<InterfaceOverlay> overlay;
    if (window.ok()) {
        renderer = std::make_unique<platform::GlRenderer>(engine, window, error);
    }
    if (error.empty()) {
        try {
            overlay = std::make_unique<InterfaceOverlay>(engine, interfaceArt.get());
        } catch (const std::runtime_error& failure) {
            error = failure.what();
        }
    }
    if (!error.empty()) {
        std::cerr << "brimvale: cannot open the game window: " << error
                  << "; build/bin/brimvale-headless runs the game without one\n";
        return 1;
    }
    platform::SceneRenderer sceneRenderer(engine, *renderer);
    platform::SdlInput input(engine, window);
    DesktopServices desktopServices(engine);

    if (!host->Boot()) {
        return 1;
    }
    Console console(*host);
    Brimvale::AddAllCommands(console);
    AddWindowCommands(console, window, engine);

    // The first picture (the loading screen) before any command or frame: nothing waits blank.
    sceneRenderer.Tick(engine.time());
    platform::log::Info(
        "First frame drawn {} ms after start",
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());

    Clock::time_point last = Clock::now();
    platform::FramePacer pacer(host->clocks());
    // The game's own quit (the exit confirmation's yes) has saved already.
    while (!console.quitRequested() && !engine.quitRequested()) {
        if (window.closeRequested()) {
            console.Execute("quit");  // closing the window quits with a save
            break;
        }
        if (options->fixedStep) {
            // Only the console moves the game; the window's own events are kept up meanwhile.
            if (!RunPendingCommands(feed, console, 0.01)) {
                window.PumpWindowEvents();
            }
        } else {
            RunPendingCommands(feed, console, 0.0);
            const Clock::time_point now = Clock::now();
            const double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            if (engine.isPaused()) {
                // Minimised: nothing is drawn; real time still passes and the window is watched.
                window.PumpWindowEvents();
                engine.Step(elapsed);
                std::this_thread::sleep_for(kMinimisedStep);
            } else {
                pacer.BeginFrame(engine.targetFrameRate());
                engine.Step(std::clamp(elapsed, 0.0, kLongestFrame));
                // The game's frame rate (the battery mode's 30, else 60), kept even where the
                // swap does not wait for the display (no vsync, a virtual display).
                std::this_thread::sleep_for(
                    std::chrono::duration<double>(pacer.DelayBeforeNextFrame()));
            }
        }
        // A finished script ends the run; standard input ending only closes the console.
        if (!options->script.empty() && feed.Finished() && !console.quitRequested()) {
            console.Execute("quit");
        }
    }
    return 0;
}
