#include <nlohmann/json.hpp>

#include <cmath>

#include "core/TimeController.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"

namespace Brimvale {

void AddClockCommands(Console& console);

namespace {

using Arguments = Console::Arguments;
using Controllers::Project::TimeController;
using nlohmann::ordered_json;

constexpr const char* kClockUsage = "clock [advance <wall-seconds> <boot-seconds>]";
// Ten years: further than any timer of the game reaches.
constexpr double kMaximumJump = 10 * 365 * 24 * 3600.0;

ordered_json ClockState(platform::Engine& engine) {
    const TimeController* clock = TimeController::Instance();
    if (clock == nullptr) {
        throw CommandError("the session clock is not running yet");
    }
    return {{"timeSinceLastSession", clock->TimeSinceLastSession()},
            {"timeSinceLastPause", clock->TimeSinceLastPause()},
            {"playtimeDay", clock->PlaytimeDay()},
            {"currentDaySessionCount", clock->CurrentDaySessionCount()},
            {"isFirstTimeInGame", clock->IsFirstTimeInGame()},
            {"gameDateTimeNow", clock->GameDateTimeNowInvariantCulture(0)},
            {"timeScale", engine.timeScale()}};
}

}  // namespace

void AddClockCommands(Console& console) {
    platform::Engine& engine = console.host().engine();

    console.Add("clock", kClockUsage, [&engine](const Arguments& arguments) {
        if (arguments.empty()) {
            return ClockState(engine);
        }
        if (arguments[0] != "advance") {
            throw CommandError(std::string("usage: ") + kClockUsage);
        }
        Console::ExpectCount(arguments, 3, 3, kClockUsage);
        const double wall = Console::Number(arguments, 1, "the wall-clock seconds");
        // The monotonic clock never goes back while the app lives; a restart ends the run.
        const double boot = Console::NonNegativeNumber(arguments, 2, "the boot-clock seconds");
        if (std::fabs(wall) > kMaximumJump || boot > kMaximumJump) {
            throw CommandError("a jump moves the clocks by at most ten years");
        }
        auto* clocks = dynamic_cast<platform::SimulatedClocks*>(&engine.clocks());
        if (clocks == nullptr) {
            throw CommandError("the clocks are the device's own; only a simulated device can jump");
        }
        // Time passes with the app in the background: a pause, the jump, a resume. The app's
        // real running time goes on for as long as the device was up.
        const bool wasPaused = engine.isPaused();
        if (!wasPaused) {
            engine.SetApplicationPaused(true);
        }
        clocks->Jump(wall, boot);
        clocks->AdvanceRealtime(boot);
        if (!wasPaused) {
            engine.SetApplicationPaused(false);
        }
        return ClockState(engine);
    });
}

}  // namespace Brimvale
