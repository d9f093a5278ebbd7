// The resort from the console: the statistics counted since the start, the client list, the
// demon spawner's upgrades paid as its panel pays them, and the map snapshot.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using nlohmann::json;

// An answer that is not valid JSON makes parse throw, which fails the calling test, so refusals
// must arrive as JSON with an "error" member too.
json Ask(testsupport::TestGame& game, const std::string& command) {
    return json::parse(game.Run(command));
}

// Gives each test its own data folder and a freshly loaded game, so money and upgrade levels do
// not carry over. A failed load in SetUp keeps the test body from running.
class ResortConsole : public testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<testsupport::TestGame>(data_.Path());
        ASSERT_TRUE(game_->RunUntilLoaded());
    }
    testsupport::TestGame& game() { return *game_; }

    // Declared before game_ so that it is destroyed after it: the folder outlives the game that
    // was given its path.
    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
};

TEST_F(ResortConsole, StatsCountFromTheStartAndTheClientListMatchesThem) {
    const json start = Ask(game(), "stats");
    for (const char* key :
         {"boatsLaunched", "clientsArrived", "clientsTurnedAway", "servicesCompleted", "moneyPaid",
          "clientsLeft", "clientsActive", "demonsBusy", "demonsFree", "stuck"}) {
        ASSERT_TRUE(start.contains(key)) << key << " in " << start.dump();
    }
    EXPECT_EQ(start["boatsLaunched"], 0);
    EXPECT_EQ(start["stuck"], 0);

    ASSERT_FALSE(Ask(game(), "tutorial complete all").contains("error"));
    game().Seconds(90);
    const json stats = Ask(game(), "stats");
    EXPECT_GT(stats["boatsLaunched"].get<int>(), 0) << stats.dump();
    EXPECT_EQ(stats["stuck"], 0) << "a correct level has no stuck agents";
    // An upper bound only, since a launched boat may not have landed its clients yet: 5 boats
    // allow at most 10 clients, arrived and turned away together.
    EXPECT_LE(stats["clientsArrived"].get<int>() + stats["clientsTurnedAway"].get<int>(),
              2 * stats["boatsLaunched"].get<int>())
        << "a boat carries one or two clients";

    const json clients = Ask(game(), "clients");
    ASSERT_TRUE(clients["clients"].is_array());
    // The two answers can be compared because no Seconds call comes between the commands; letting
    // time pass there could change the number of active clients.
    EXPECT_EQ(clients["clients"].size(), stats["clientsActive"].get<size_t>());
    const std::set<std::string> states = {"walking", "queueing", "served",
                                          "riding",  "leaving",  "idle"};
    std::set<uint64_t> ids;
    for (const json& client : clients["clients"]) {
        EXPECT_TRUE(states.contains(client["state"].get<std::string>())) << client.dump();
        // insert reports false in second when the id is already in the set, so a duplicate fails
        // here.
        EXPECT_TRUE(ids.insert(client["id"].get<uint64_t>()).second) << "ids are unique";
        EXPECT_EQ(client["position"].size(), 3u);
        EXPECT_TRUE(client["travelled"].is_number_integer());
        EXPECT_TRUE(client["vip"].is_boolean());
        EXPECT_TRUE(client["meteor"].is_boolean());
        // Section and stand go together: both are null or both are set, whatever the client's
        // state.
        EXPECT_EQ(client["section"].is_null(), client["stand"].is_null()) << client.dump();
    }

    for (const char* bad : {"stats now", "clients all"}) {
        EXPECT_TRUE(Ask(game(), bad).contains("error")) << bad;
    }
}

TEST_F(ResortConsole, DemonUpgradesChargeTheShownPriceAndStopAtTheirLimits) {
    const json before = Ask(game(), "demons");
    ASSERT_EQ(before["level"], 1) << before.dump();
    EXPECT_EQ(before["totalDemons"], 6);
    EXPECT_TRUE(Ask(game(), "demons upgrade count").contains("error"))
        << "an empty wallet pays nothing";
    // The refused upgrade must leave the level alone as well as report an error.
    EXPECT_EQ(Ask(game(), "demons")["level"], 1);

    Ask(game(), "money add 1e15");
    // The balance is read back rather than assumed. Near 1e15 neighbouring doubles are 0.125 apart
    // and EXPECT_DOUBLE_EQ accepts four such steps, so the checks below cannot see a difference of
    // 0.5 or less.
    double money = Ask(game(), "state")["money"].get<double>();
    // This price was shown before the refused attempt and before the money came in, so the charge
    // below also proves that neither of them changed it.
    const double countPrice = before["prices"]["count"].get<double>();
    const json counted = Ask(game(), "demons upgrade count");
    ASSERT_EQ(counted["level"], 2) << counted.dump();
    EXPECT_EQ(counted["totalDemons"], 12);
    EXPECT_DOUBLE_EQ(counted["money"].get<double>(), money - countPrice);
    money = counted["money"].get<double>();

    // Price and balance both come from the answer to the count upgrade, the latest state before
    // this purchase.
    const double sinnersPrice = counted["prices"]["sinners"].get<double>();
    const json sinners = Ask(game(), "demons upgrade sinners");
    ASSERT_EQ(sinners["sinnersLevel"], 2) << sinners.dump();
    EXPECT_DOUBLE_EQ(sinners["money"].get<double>(), money - sinnersPrice);
    EXPECT_GT(sinners["sinnersPerMinute"].get<double>(), counted["sinnersPerMinute"].get<double>());

    json last = sinners;
    // The error check must come first: an error answer need not have "max", and reading a bool
    // from a missing member would throw. Each answer feeds the next test of the condition, so the
    // loop stops at the limit or at the first refusal.
    while (!last.contains("error") && !last["max"]["count"].get<bool>()) {
        last = Ask(game(), "demons upgrade count");
    }
    // Tells the loop's two exits apart: only reaching the limit may go on to the refusal check.
    ASSERT_FALSE(last.contains("error")) << last.dump();
    money = last["money"].get<double>();
    const json refused = Ask(game(), "demons upgrade count");
    EXPECT_TRUE(refused.contains("error")) << "the count track is at its maximum";
    EXPECT_DOUBLE_EQ(Ask(game(), "state")["money"].get<double>(), money)
        << "a refusal charges nothing";

    // In order: no track, an unknown track, an unknown action, and a word too many after a valid
    // command.
    for (const char* bad : {"demons upgrade", "demons upgrade legs", "demons sell count",
                            "demons upgrade count twice"}) {
        EXPECT_TRUE(Ask(game(), bad).contains("error")) << bad;
    }
}

TEST_F(ResortConsole, ASnapshotIsWrittenWhereAskedOrRefusedWithAReason) {
    // A folder apart from the game's own data folder, so the snapshot has to follow the path it is
    // given.
    testsupport::TempDir folder;
    const std::filesystem::path path = folder.Path() / "resort.png";
    const json written = Ask(game(), "snapshot " + path.string());
    ASSERT_EQ(written["snapshot"], path.string()) << written.dump();
    EXPECT_GE(written["width"].get<int>(), 512);
    EXPECT_LE(written["height"].get<int>(), 1024);
    std::ifstream file(path, std::ios::binary);
    std::string signature(8, '\0');
    file.read(signature.data(), 8);
    // If the file is missing or short, the bytes not read stay zero and the comparison fails. The
    // explicit length compares all 8 bytes of the PNG signature.
    EXPECT_EQ(signature, std::string("\x89PNG\r\n\x1a\n", 8));

    // No path, another extension, a name that is nothing but ".png" (which std::filesystem treats
    // as having no extension), a folder that does not exist, and a path followed by a second word.
    // Taken as one path, the last would end in ".png", so its refusal shows that the space
    // matters.
    const json cases[] = {
        Ask(game(), "snapshot"),
        Ask(game(), "snapshot " + (folder.Path() / "resort.jpg").string()),
        Ask(game(), "snapshot " + (folder.Path() / ".png").string()),
        Ask(game(), "snapshot " + (folder.Path() / "missing" / "resort.png").string()),
        Ask(game(), "snapshot " + folder.Path().string() + " extra.png"),
    };
    for (const json& answer : cases) {
        EXPECT_TRUE(answer.contains("error")) << answer.dump();
    }
    // The refusal has to come before anything is written.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "resort.jpg"));
}

}  // namespace

namespace {

// The test level borrows the resort's Bricks record and raises its stands for free: it waits for
// the resort to have loaded (one still loading would come in over it and allow saving again) and
// nothing is saved while it is there.
TEST(TestLevelConsole, ItWaitsForTheResortAndNothingIsSavedWhileItIsLoaded) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    // A single frame leaves the resort still loading, which the first request needs. The
    // ResortConsole fixture would not do here, as it waits for the load to finish.
    game.Frames(1);
    const json early = Ask(game, "load-test-level");
    ASSERT_TRUE(early.contains("error")) << early.dump();
    EXPECT_NE(early["error"].get<std::string>().find("still loading"), std::string::npos);

    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_FALSE(Ask(game, "load-test-level").contains("error"));
    game.Seconds(3);
    const json state = Ask(game, "state");
    const auto& scenes = state["scenes"];
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Test_Queues"), scenes.end());
    // The test level replaces the resort's scene rather than joining it, so both names are
    // checked.
    EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "Level_1"), scenes.end()) << state.dump();
    EXPECT_TRUE(Ask(game, "save").contains("error")) << "saving stays off";
    EXPECT_FALSE(Ask(game, "spawn-test-clients 2").contains("error"));
}

}  // namespace
