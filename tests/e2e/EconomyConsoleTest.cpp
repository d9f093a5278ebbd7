/*
 * Plays through the economy by console commands and checks the JSON answers. A first game buys and
 * upgrades a section and quits; a second game on the same data directory must find those levels
 * again. It then moves to the next resort, where sections and money start over while diamonds and
 * boosters stay.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/SaveController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::Controllers::Project::SaveController;
using nlohmann::json;

// An answer that is not valid JSON throws here and fails the test.
json Ask(testsupport::TestGame& game, const std::string& command) {
    return json::parse(game.Run(command));
}

// Asks for the list anew and returns a copy, so the result shows the moment of the call and has to
// be fetched again after a command. An unknown type gives a null value.
json SectionOf(testsupport::TestGame& game, const std::string& type) {
    const json answer = Ask(game, "sections");
    for (const json& section : answer["sections"]) {
        if (section["type"] == type) {
            return section;
        }
    }
    return json();
}

TEST(EconomyConsole, SectionsSurviveARestartAndResetOnTheNextResortWhileMetaProgressStays) {
    testsupport::TempDir data;
    {
        // The inner scope destroys the first game before the second one opens the same directory.
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        Ask(game, "money add 100000000");
        Ask(game, "diamonds add 500");
        const json rakes = SectionOf(game, "Rakes");
        ASSERT_FALSE(rakes.is_null());
        EXPECT_FALSE(rakes["bought"]);
        // If no record matches, -1 stays and the balance check below expects 100000001, which
        // fails.
        double buyPrice = -1;
        const json records = Ask(game, "data sections");
        for (const json& record : records["sections"]) {
            if (record["type"] == "Rakes") {
                buyPrice = record["buyPrice"].get<double>();
            }
        }
        const json bought = Ask(game, "buy Rakes");
        ASSERT_TRUE(bought.contains("type")) << bought.dump();
        EXPECT_DOUBLE_EQ(bought["money"].get<double>(), 100000000.0 - buyPrice);
        double money = bought["money"].get<double>();
        for (const char* track : {"profit", "stands", "processing"}) {
            // The price is read just before the upgrade, and the balance is carried along, so each
            // step is checked against its own price.
            const double price = SectionOf(game, "Rakes")["prices"][track].get<double>();
            const json after = Ask(game, std::string("upgrade ") + track + " Rakes");
            ASSERT_TRUE(after.contains("type")) << after.dump();
            EXPECT_DOUBLE_EQ(after["money"].get<double>(), money - price)
                << track << " charges the price shown";
            money = after["money"].get<double>();
        }
        EXPECT_TRUE(Ask(game, "upgrade queue Rakes").contains("error"));
        EXPECT_TRUE(Ask(game, "upgrade processing ParkEntrance 4").contains("error"))
            << "stand 4 is not bought";
        EXPECT_DOUBLE_EQ(Ask(game, "state")["money"].get<double>(), money)
            << "refused commands change nothing";
        EXPECT_FALSE(Ask(game, "booster upgrade Rakes Profit").contains("error"));
        // No save command is sent, so the second game relies on what the first one stored by
        // itself.
        game.Run("quit");
    }
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    const json rakes = SectionOf(game, "Rakes");
    EXPECT_TRUE(rakes["bought"]);
    // Levels start at 1, so one upgrade per track gives 2.
    EXPECT_EQ(rakes["profitLevel"], 2);
    EXPECT_EQ(rakes["standsLevel"], 2);
    EXPECT_EQ(rakes["processingLevel"], 2);

    // Read after the booster purchase, so whatever that cost does not matter to the comparison
    // below.
    const double diamonds = Ask(game, "state")["diamonds"].get<double>();
    const json moved = Ask(game, "prestige");
    ASSERT_EQ(moved["to"], 2) << moved.dump();
    // Gives the move time to finish before the state is read.
    game.Seconds(2);
    const json state = Ask(game, "state");
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(state["activeScene"], "Level_2");
    EXPECT_EQ(state["money"], 0.0);
    EXPECT_EQ(state["diamonds"].get<double>(), diamonds);
    // The second resort earns the product of the first two resorts' multipliers (1 and 2).
    EXPECT_DOUBLE_EQ(SectionOf(game, "ParkEntrance")["profit"].get<double>(), 10.0);
    nlohmann::ordered_json saved;
    ASSERT_TRUE(SaveController::Instance()->TryGetData("levelController", saved));
    // The saved index counts from 0, so resort 2 is stored as 1.
    EXPECT_EQ(saved["CurrentLevelDataIndex"], 1);
    const json fresh = SectionOf(game, "Rakes");
    EXPECT_FALSE(fresh["bought"]);
    EXPECT_EQ(fresh["profitLevel"], 1);
    bool boosterKept = false;
    const json boosters = Ask(game, "booster list");
    for (const json& booster : boosters["boosters"]) {
        boosterKept |= booster["sectionType"] == "Rakes" && booster["boosterType"] == "Profit" &&
                       booster["level"] == 1;
    }
    EXPECT_TRUE(boosterKept);
}

}  // namespace
