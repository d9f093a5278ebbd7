#pragma once
// The whole game booted in-process on a temporary data directory, with simulated clocks.

#include <filesystem>
#include <memory>
#include <string>

#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/time/Clocks.h"

namespace testsupport {

class TestGame {
public:
    explicit TestGame(const std::filesystem::path& dataDirectory, double wallUnix = 1.8e9,
                      double boot = 5000.0,
                      std::filesystem::path contentRoot = BRIMVALE_CONTENT_DIR);
    ~TestGame();

    Brimvale::GameHost& host() { return *host_; }
    platform::Engine& engine() { return host_->engine(); }
    platform::SimulatedClocks& clocks() { return *clocks_; }
    Brimvale::Console& console() { return *console_; }

    void Frames(int count);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
    // Steps until the level scene has announced itself; false after `maxSeconds` of game time.
    bool RunUntilLoaded(double maxSeconds = 10);
    // Steps until the resort has loaded, no reload from another copy of the save is due and
    // saving is allowed; false after `maxSeconds` of game time.
    bool RunUntilSettled(double maxSeconds = 30);
    // A console command and its JSON answer.
    std::string Run(const std::string& command) { return console_->Execute(command); }

private:
    platform::SimulatedClocks* clocks_;
    std::unique_ptr<Brimvale::GameHost> host_;
    std::unique_ptr<Brimvale::Console> console_;
};

}  // namespace testsupport
