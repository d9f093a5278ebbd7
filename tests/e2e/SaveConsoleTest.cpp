/*
 * Saves a known series of balances, then lists, restores and refuses backups through console
 * commands. Each test loads a game on its own folder and calls ThreeSaves before touching the
 * backups. Answers are checked as JSON, and the balance is also read from GameController to show
 * what the running game really holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "economy/GameController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::Controllers::Gameplay::GameController;
using json = nlohmann::ordered_json;

// The ordered JSON type keeps members as they were written; the default one sorts them by key, and
// the member order check below would fail.
json Ask(testsupport::TestGame& game, const std::string& command) {
    return json::parse(game.Run(command));
}

// Money 100, 200 and 300 saved one second apart: "data" holds 300, backup 1 200, backup 2 100.
void ThreeSaves(testsupport::TestGame& game) {
    for (int i = 0; i < 3; ++i) {
        Ask(game, "money add 100");
        // A failed ASSERT returns from this helper only, so the calling test still goes on.
        ASSERT_EQ(game.Run("save"), R"({"saved":true})");
        game.Seconds(1);
    }
}

TEST(SaveConsole, BackupsAreListedNewestFirstAndOneCanBeRestored) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    ThreeSaves(game);

    const json listed = Ask(game, "save backups");
    ASSERT_EQ(listed["backups"].size(), 2u) << listed.dump();
    for (size_t i = 0; i < 2; ++i) {
        const json& backup = listed["backups"][i];
        std::vector<std::string> members;
        for (auto member = backup.begin(); member != backup.end(); ++member) {
            members.push_back(member.key());
        }
        EXPECT_EQ(members, (std::vector<std::string>{"n", "time", "money", "resort"}));
        EXPECT_EQ(backup["n"], i + 1);
        EXPECT_TRUE(backup["time"].is_string());
        // Newest first: i = 0 expects 200 and i = 1 expects 100.
        EXPECT_EQ(backup["money"], 200.0 - 100.0 * static_cast<double>(i));
        EXPECT_EQ(backup["resort"], 1);
    }

    EXPECT_EQ(game.Run("save restore 2"), R"({"restored":2,"reloading":true})");
    // The restore answers while the reload is still to come, so the balance can be read only after
    // the game has settled.
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(GameController::Instance()->Money(), 100);
    EXPECT_EQ(Ask(game, "save backups")["backups"][0]["money"], 300.0)
        << "the game as it was before the restore is the newest backup";
    const json status = Ask(game, "save status");
    EXPECT_EQ(status["store"], "usable");
    EXPECT_EQ(status["loadedFrom"], "the save");
    EXPECT_EQ(status["canSave"], true);
}

TEST(SaveConsole, WrongSaveCommandsAreRefusedAndChangeNothing) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    ThreeSaves(game);
    // Numbers start at 1 and three saves leave two backups, so 0, 4 and 6 all name none.
    for (const char* command : {"save restore 0", "save restore 6", "save restore 4",
                                "save restore two", "save backups now", "save everything"}) {
        EXPECT_TRUE(Ask(game, command).contains("error")) << command;
    }
    EXPECT_EQ(Ask(game, "save backups")["backups"].size(), 2u);
    EXPECT_EQ(GameController::Instance()->Money(), 300);
}

}  // namespace
