/*
 * Boots a game host with simulated clocks and a fixed seed, and puts a console on top of it. Time
 * passes by stepping the host's engine, and the RunUntil methods check a condition between single
 * frames. The event bus is shared by the whole process, so it is reset around each game and two
 * games should not be alive at once.
 */
#include "support/TestGame.h"

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SceneFlowComponents.h"
#include "platform/time/Engine.h"

namespace testsupport {

TestGame::TestGame(const std::filesystem::path& dataDirectory, double wallUnix, double boot,
                   std::filesystem::path contentRoot) {
    // Every game starts with a fresh bus, as a new process would.
    Brimvale::EventsController::Reset();
    auto clocks = std::make_unique<platform::SimulatedClocks>(wallUnix, boot);
    // Kept before the move below, which hands the clocks to the host.
    clocks_ = clocks.get();
    Brimvale::GameOptions options;
    options.contentRoot = std::move(contentRoot);
    options.dataDirectory = dataDirectory;
    options.seed = 7;
    host_ = std::make_unique<Brimvale::GameHost>(options, std::move(clocks));
    console_ = std::make_unique<Brimvale::Console>(*host_);
    Brimvale::AddAllCommands(*console_);
    host_->Boot();
}

TestGame::~TestGame() {
    // The console refers to the host and goes first; the bus is cleared last, after the host's own
    // teardown.
    console_.reset();
    host_.reset();
    Brimvale::EventsController::Reset();
}

void TestGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        host_->engine().Step(Brimvale::GameHost::headlessFrame);
    }
}

bool TestGame::RunUntilLoaded(double maxSeconds) {
    // Thirty frames count as one second, so the default of 10 seconds allows 300 frames, with one
    // more check after the last.
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 30); ++frame) {
        if (Brimvale::Components::EverythingLoadedEventTrigger::IsEverythingLoaded()) {
            return true;
        }
        Frames(1);
    }
    return Brimvale::Components::EverythingLoadedEventTrigger::IsEverythingLoaded();
}

bool TestGame::RunUntilSettled(double maxSeconds) {
    for (int frame = 0; frame <= static_cast<int>(maxSeconds * 30); ++frame) {
        // Looked up anew for each frame, because there may be no save controller yet.
        const auto* save = Brimvale::Controllers::Project::SaveController::Instance();
        if (Brimvale::Components::EverythingLoadedEventTrigger::IsEverythingLoaded() &&
            save != nullptr && save->CanSave() && !save->ReloadPending()) {
            return true;
        }
        Frames(1);
    }
    return false;
}

}  // namespace testsupport
