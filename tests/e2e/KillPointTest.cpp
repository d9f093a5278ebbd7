// The game killed at random moments while it plays and saves: afterwards the store must pass
// SQLite's integrity check, and the game must boot holding at least the last save it
// acknowledged. BRIMVALE_KILL_POINTS sets how many kill points all shards share (50 by
// default; `make soak` asks for more) and BRIMVALE_KILL_SEED where the random moments start.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "core/SaveController.h"
#include "economy/GameController.h"
#include "platform/store/SettingsStore.h"
#include "support/Headless.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Project::SaveController;

constexpr int kShards = 5;
constexpr int kRounds = 60;
// Kills in the first moments of a run hit the load, the salvage and the first frames.
constexpr double kBootKillShare = 0.15;

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// Each round adds one to the wallet and saves; in the middle the game plays past an autosave.
std::string PlayScript() {
    std::string script = "step 3\ntutorial complete all\n";
    for (int round = 0; round < kRounds; ++round) {
        script += "money add 1\nsave\nstep 0.3\n";
        if (round == kRounds / 2) {
            script += "step 31\n";
        }
    }
    return script + "quit\n";
}

// Reads the child's answers: the money of each "money add" and whether the next save was
// acknowledged.
struct Acknowledged {
    double money = 0;
    double pending = -1;
    int answers = 0;

    void Read(const std::string& line) {
        ++answers;
        const auto answer = nlohmann::json::parse(line, nullptr, false);
        if (!answer.is_object()) {
            return;
        }
        if (answer.contains("money") && answer.contains("diamonds")) {
            pending = answer["money"].get<double>();
        } else if (answer.value("saved", false) && pending >= 0) {
            money = pending;
        }
    }
};

class KillPointTest : public testing::TestWithParam<int> {};

TEST_P(KillPointTest, TheStoreStaysWholeAndTheLastAcknowledgedSaveSurvives) {
    const int points = (EnvironmentNumber("BRIMVALE_KILL_POINTS", 50) + kShards - 1) / kShards;
    const int seed = EnvironmentNumber("BRIMVALE_KILL_SEED", 11) + GetParam();
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    testsupport::TempDir data;
    const std::vector<std::string> arguments = {"--data-dir", data.String(), "--seed", "3"};
    const std::string script = PlayScript();
    // Lines the script answers, and how long a boot took last time.
    const int lines = 2 + 3 * kRounds + 2;
    double bootMs = 300;
    double acknowledged = 0;

    for (int point = 0; point < points; ++point) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill point " + std::to_string(point));
        const auto started = std::chrono::steady_clock::now();
        testsupport::HeadlessChild child(arguments, script);
        Acknowledged acks;
        acks.money = acknowledged;
        if (unit(random) < kBootKillShare) {
            std::this_thread::sleep_for(
                std::chrono::duration<double, std::milli>(unit(random) * bootMs));
        } else {
            const int killAfter = 1 + static_cast<int>(unit(random) * (lines - 1));
            while (acks.answers < killAfter) {
                const auto line = child.ReadLine(60'000);
                if (!line) {
                    break;
                }
                if (acks.answers == 0) {
                    bootMs = std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - started)
                                 .count();
                }
                acks.Read(*line);
            }
            // Into the middle of the next command, often a save.
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<int>(unit(random) * 4000)));
        }
        child.Kill();
        child.Wait();
        while (const auto line = child.ReadLine(0)) {
            acks.Read(*line);  // written before the kill: acknowledged too
        }
        acknowledged = acks.money;

        {
            platform::SettingsStore store(data.Path() / "settings.db");
            ASSERT_EQ(store.CheckIntegrity(), "ok");
        }
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilSettled());
        ASSERT_GE(GameController::Instance()->Money(), acknowledged);
        if (acknowledged > 0) {
            ASSERT_EQ(SaveController::Instance()->LoadedFrom(), "the save");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, KillPointTest, testing::Range(0, kShards));

}  // namespace
