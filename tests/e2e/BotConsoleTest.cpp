/*
 * Plays a headless game through text commands and checks what its simulated players did with the
 * money. A bot runs for a number of game seconds, and the outcome is read from the command's JSON
 * answer, from a report file and from the game's own state. These sources are held against one
 * another, so a purchase left out of a report shows up as a wallet that does not add up. A report
 * describes a finished bot run, so the run has to come first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "data/LevelData.h"
#include "data/QuestData.h"
#include "economy/LevelController.h"
#include "meta/QuestsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using nlohmann::json;

// A refused command also answers with JSON, holding an "error" member, so callers look for that;
// text that is not JSON makes parse throw and fails the test.
json Ask(testsupport::TestGame& game, const std::string& command) {
    return json::parse(game.Run(command));
}

// A file that was never written reads as empty input, on which parse throws, so a missing report
// fails the test here.
json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return json::parse(file);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class BotConsole : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    // Declared before the game, which takes its path from it; destruction runs the other way
    // round, so the game ends before the directory object does.
    testsupport::TempDir data;
    testsupport::TestGame game{data.Path()};
};

TEST_F(BotConsole, GreedyBuysTheFirstAttractionWhenAffordableAndChargesEveryPriceShown) {
    // Far below the second resort's price: the lights the bot relights pay as well.
    const double start = 100000;
    Ask(game, "money add " + std::to_string(start));
    const json answer = Ask(game, "bot greedy 120");
    ASSERT_EQ(answer["bot"], "greedy") << answer.dump();
    EXPECT_NEAR(answer["seconds"].get<double>(), 120.0, 1e-3);

    const std::filesystem::path file = data.Path() / "greedy.json";
    const json written = Ask(game, "report " + file.string());
    ASSERT_EQ(written["format"], "json") << written.dump();
    const json report = ReadJson(file);

    // One sample every ten game seconds, from the start to the end of the run.
    const json& series = report["series"];
    // 120 s hold 12 steps of ten seconds, and the sample at 0 makes 13.
    ASSERT_EQ(series.size(), 13u);
    for (size_t i = 0; i < series.size(); ++i) {
        EXPECT_NEAR(series[i]["time"].get<double>(), 10.0 * static_cast<double>(i), 0.05) << i;
        for (const char* field : {"money", "totalEarned", "earningsPerMinute", "clientsActive",
                                  "clientsServed", "demonsBusy"}) {
            EXPECT_TRUE(series[i].contains(field)) << field;
        }
    }

    // Rakes is on sale from the start and affordable: greedy buys it within the run.
    const json& purchases = report["purchases"];
    ASSERT_FALSE(purchases.empty());
    bool boughtRakes = false;
    double spent = 0;
    for (const json& purchase : purchases) {
        boughtRakes = boughtRakes || purchase["what"] == "buy Rakes";
        spent += purchase["price"].get<double>();
        EXPECT_GT(purchase["price"].get<double>(), 0.0) << purchase.dump();
    }
    EXPECT_TRUE(boughtRakes);
    // Reading a null as a double would throw, so the check for a purchase has to be fatal.
    ASSERT_FALSE(report["summary"]["firstAttraction"].is_null());
    EXPECT_LE(report["summary"]["firstAttraction"].get<double>(), 120.0);

    // The wallet paid exactly the prices the purchases list, no more and no less.
    const json state = Ask(game, "state");
    // The money added by the command counts as earned too, so it comes off: with 100400 earned in
    // total the run itself brought in 400, and after spending 300 the wallet should hold 100100.
    const double earned = state["totalEarnedMoney"].get<double>() - start;
    EXPECT_NEAR(state["money"].get<double>(), start + earned - spent, 1e-6 * start);

    // What was bought is what the sections now show.
    const json sections = Ask(game, "sections");
    for (const json& section : sections["sections"]) {
        if (section["type"] == "Rakes") {
            EXPECT_TRUE(section["bought"]);
        }
    }
}

TEST_F(BotConsole, GreedyMovesToTheNextResortOnceItHoldsThePriceAndTheChartMarksIt) {
    const auto* next =
        Brimvale::Controllers::Gameplay::LevelController::Instance()->GetNextLevelData();
    ASSERT_NE(next, nullptr);
    // Half as much again as the price, so the bot can afford the move from the start and a run of
    // 30 seconds is enough.
    Ask(game, "money add " + std::to_string(next->upgradePrice * 1.5));
    const json answer = Ask(game, "bot greedy 30");
    ASSERT_EQ(answer["resortChanges"], 1) << answer.dump();
    EXPECT_EQ(answer["resort"], 2);
    EXPECT_EQ(Ask(game, "state")["level"], 2);
    EXPECT_FALSE(answer["summary"]["secondResort"].is_null());

    // The extension picks the format: a path ending in .json gives the data, one ending in .svg
    // the chart.
    const std::filesystem::path chart = data.Path() / "run.svg";
    ASSERT_EQ(Ask(game, "report " + chart.string())["format"], "svg");
    const std::string svg = ReadText(chart);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("resort 2"), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST_F(BotConsole, IdleBuysOnlyTheFirstAttractionAndThenWaits) {
    Ask(game, "money add 5000");
    const json answer = Ask(game, "bot idle 20");
    ASSERT_EQ(answer["purchases"], 1) << answer.dump();
    const std::filesystem::path file = data.Path() / "idle.json";
    Ask(game, "report " + file.string());
    const json report = ReadJson(file);
    EXPECT_EQ(report["purchases"][0]["what"], "buy Rakes");
    // The wallet paid exactly the price the panel showed; what came in meanwhile (clients, the
    // lights it relit while looking in) is on top.
    const json state = Ask(game, "state");
    const double earned = state["totalEarnedMoney"].get<double>() - 5000.0;
    EXPECT_DOUBLE_EQ(state["money"].get<double>(),
                     5000.0 + earned - report["purchases"][0]["price"].get<double>());
    EXPECT_EQ(report["lightsRepaired"], 3) << "it relights the dark lights while it looks in";
}

TEST_F(BotConsole, APlayerRelightsDarkLightsAndClaimsEachCompletedQuestOnce) {
    Ask(game, "tutorial complete all");
    const json answer = Ask(game, "bot greedy 240");
    ASSERT_EQ(answer["bot"], "greedy") << answer.dump();
    const std::filesystem::path file = data.Path() / "greedy.json";
    Ask(game, "report " + file.string());
    const json report = ReadJson(file);

    // Every dark light is relit at the first look (and again once it burned out).
    EXPECT_GE(report["lightsRepaired"].get<int>(), 3);
    EXPECT_GT(report["income"]["lights"].get<double>(), 0.0);
    // The quests the run claimed are those the chain shows claimed, each paid once.
    const auto* quests = Brimvale::Controllers::Gameplay::QuestsController::Instance();
    // At least three, so that the sums below are taken over real rewards and not over an empty
    // list.
    ASSERT_GE(report["questsClaimed"].get<int>(), 3) << report["summary"].dump();
    EXPECT_EQ(report["questsClaimed"], quests->ClaimedQuestsCount());
    double money = 0;
    double diamonds = 0;
    for (const auto& quest : quests->Quests()) {
        if (quest->IsClaimed()) {
            // Inside the loop this name hides the fixture's directory. Money rewards go to one sum
            // and any other reward type to the diamonds.
            const auto& data = quest->QuestData();
            (data.rewardType == Brimvale::Data::QuestRewardType::Money ? money : diamonds) +=
                data.rewardValue;
        }
    }
    // The run's income counts only the money rewards; diamonds are reported apart and take no part
    // in the shares.
    EXPECT_DOUBLE_EQ(report["income"]["quests"].get<double>(), money);
    EXPECT_DOUBLE_EQ(report["questsDiamonds"].get<double>(), diamonds);
    const json& shares = report["summary"]["incomeShare"];
    EXPECT_NEAR(shares["sections"].get<double>() + shares["lights"].get<double>() +
                    shares["quests"].get<double>(),
                1.0, 1e-9)
        << "clients, lights and quests are all the income of a run: " << shares.dump();
    EXPECT_GT(report["summary"]["questsPerHour"].get<double>(), 0.0);
}

TEST_F(BotConsole, BadArgumentsAndReportsAnswerErrorsAndChangeNothing) {
    Ask(game, "money add 5000");
    const std::string unwritable = (data.Path() / "missing" / "dir" / "r.json").string();
    struct Case {
        std::string command;
        std::string says;
    };
    // The first case depends on its place: a report is refused for want of a run only until a bot
    // has run. In the last, 1e9 seconds are about 11,574 days, far over the ten allowed.
    const Case cases[] = {
        {"report " + (data.Path() / "early.json").string(), "no bot run"},
        {"bot", "usage"},
        {"bot greedy", "usage"},
        {"bot greedy 10 20", "usage"},
        {"bot lazy 10", "unknown bot"},
        {"bot greedy ten", "number"},
        {"bot greedy -5", "negative"},
        {"bot greedy 0", "above 0"},
        {"bot thrifty 1e9", "ten days"},
    };
    for (const Case& c : cases) {
        const json answer = Ask(game, c.command);
        ASSERT_TRUE(answer.contains("error")) << c.command << ": " << answer.dump();
        EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos)
            << c.command << ": " << answer.dump();
    }
    EXPECT_DOUBLE_EQ(Ask(game, "state")["money"].get<double>(), 5000.0);
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "early.json"));

    // With a run on record, the reports below are refused for their path or the lack of one, not
    // for the lack of a run.
    ASSERT_FALSE(Ask(game, "bot thrifty 5").contains("error"));
    for (const std::string& command : {"report " + (data.Path() / "x.txt").string(),
                                       "report " + (data.Path() / "noextension").string(),
                                       "report " + unwritable, std::string("report")}) {
        EXPECT_TRUE(Ask(game, command).contains("error")) << command;
    }
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "x.txt"));
}

}  // namespace

namespace {

// Through the screens (tapping sections, pressing the panels' buttons) the greedy bot buys the
// same things in the same order as its direct presses on the same seed, each within half a
// game minute of the other.
TEST(BotThroughScreens, GreedyBuysWhatTheDirectBotBuysInTheSameOrderAndCloseInTime) {
    // Both runs start in a fresh directory with their own game, so nothing saved by one reaches
    // the other. The checks inside are non-fatal because a fatal one returns without a value,
    // which a lambda returning JSON cannot do.
    const auto purchases = [](const std::string& command) {
        testsupport::TempDir data;
        testsupport::TestGame game(data.Path());
        EXPECT_TRUE(game.RunUntilLoaded());
        const json answer = Ask(game, command);
        EXPECT_EQ(answer["bot"], "greedy") << answer.dump();
        const std::filesystem::path file = data.Path() / "run.json";
        Ask(game, "report " + file.string());
        // The list is copied out before the parsed document it belongs to goes away.
        return ReadJson(file)["purchases"];
    };
    // Long enough for the build list, an attraction's panel and the park entrance's.
    const json direct = purchases("bot greedy 1500");
    const json screens = purchases("bot greedy 1500 --through-ui");
    ASSERT_GT(direct.size(), 10u) << "the run is long enough to buy on every panel kind";
    // The loop indexes both lists by the same number, so differing lengths have to stop the test
    // first.
    ASSERT_EQ(screens.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        EXPECT_EQ(screens[i]["what"], direct[i]["what"]) << i;
        EXPECT_EQ(screens[i]["price"], direct[i]["price"]) << i;
        EXPECT_NEAR(screens[i]["time"].get<double>(), direct[i]["time"].get<double>(), 30.0) << i;
    }
}

TEST(BotThroughScreens, AnUnknownOptionIsRefused) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    const json answer = Ask(game, "bot greedy 10 --through-walls");
    // Without an "error" member the default is an empty string, in which nothing is found, so an
    // accepted option fails the check instead of throwing.
    EXPECT_NE(answer.value("error", "").find("unknown option"), std::string::npos) << answer.dump();
}

}  // namespace
