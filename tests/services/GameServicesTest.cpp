/*
 * Runs whole games against a recording game service to check sign-in, achievement reports, the
 * periodic score and the leaderboard, then uses the built-in local service to check that its
 * records survive a restart. Tests drive the game with text commands and read the JSON replies.
 * The fixture installs the recorder before the first frame, and since sign-in happens when the
 * controller starts, a test can still make it fail by changing the flag before loading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/services/GameService.h"
#include "platform/time/Engine.h"
#include "services/GameServicesController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::Controllers::GameServicesController;
using nlohmann::json;

// A game service that keeps what it is told, and whose sign-in can be made to fail.
class RecordingGameService final : public platform::GameService {
public:
    // Must be set before a score is reported, because the report reads the game time from it.
    platform::Engine* engine = nullptr;
    bool signInSucceeds = true;
    int signIns = 0;
    int leaderboardShown = 0;
    std::vector<std::string> progress;
    std::vector<std::pair<int64_t, double>> scores;  // score, game time

    void Activate() override {}
    // Counts failed attempts too, and answers before returning, so the caller's completion runs
    // inside the call.
    void SignIn(Completion done) override {
        ++signIns;
        signedIn_ = signInSucceeds;
        done(signInSucceeds);
    }
    bool IsSignedIn() const override { return signedIn_; }
    // The score is kept before the result is given, so reports made while signed out are recorded
    // as well, with a failed completion.
    void ReportScore(int64_t score, std::string_view, Completion done) override {
        scores.emplace_back(score, engine->time().time);
        done(signedIn_);
    }
    // Only the id is kept; the progress value is ignored.
    void ReportProgress(std::string_view id, double, Completion done) override {
        progress.emplace_back(id);
        done(signedIn_);
    }
    void ShowLeaderboardUI() override { ++leaderboardShown; }
    void ShowAchievementsUI() override {}
    void SetScreenPresenter(ScreenPresenter) override {}
    std::string PlayerName() const override { return "test"; }
    std::vector<platform::AchievementRecord> Achievements() const override { return {}; }
    std::vector<platform::ScoreRecord> BestScores(std::string_view) const override { return {}; }

private:
    bool signedIn_ = false;
};

class GameServicesTest : public testing::Test {
protected:
    GameServicesTest() {
        // Before the first frame: the controller signs in when it starts.
        service.engine = &game.engine();
        game.engine().services().gameService = &service;
    }
    // A reply that is not valid JSON throws here and fails the test.
    json Run(const std::string& command) { return json::parse(game.Run(command)); }

    // The service outlives the game that reports to it.
    RecordingGameService service;
    // Declared before the game, which needs its path to start and must be gone before the folder
    // is removed.
    testsupport::TempDir data;
    testsupport::TestGame game{data.Path()};
};

TEST_F(GameServicesTest, BuyingTheLiftsUnlocksItsAchievementAndReportsTheOthersAgain) {
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_TRUE(GameServicesController::Instance()->IsAuthenticated());
    // A new game owns the entrance and Bricks.
    EXPECT_EQ(service.progress, std::vector<std::string>({"BVA000000000000001"}));
    // Cleared so that the next comparison sees only what the following purchases report.
    service.progress.clear();
    Run("money add 100000");
    ASSERT_EQ(Run("buy Lifts")["bought"], true);
    EXPECT_EQ(service.progress,
              std::vector<std::string>({"BVA000000000000001", "BVA000000000000009"}));
    service.progress.clear();
    Run("buy Rakes");
    // Each purchase reports every unlocked achievement again, in a fixed order: Rakes, bought
    // after the lifts, still comes before them.
    EXPECT_EQ(service.progress,
              std::vector<std::string>(
                  {"BVA000000000000001", "BVA000000000000002", "BVA000000000000009"}));
}

TEST_F(GameServicesTest, TheScoreSumsProfitLevelsAndTheLiftsProcessingLevel) {
    ASSERT_TRUE(game.RunUntilLoaded());
    Run("money add 1e12");
    Run("buy Rakes");
    Run("buy Lifts");
    // A failed assertion leaves only this lambda, not the test, so the final score would then be
    // wrong as well.
    const auto upgrade = [&](const char* command, int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_FALSE(Run(command).contains("error")) << command;
        }
    };
    // Levels start at 1, so nine upgrades make level 10.
    upgrade("upgrade profit Bricks", 9);
    upgrade("upgrade profit Rakes", 4);
    upgrade("upgrade profit ParkEntrance", 2);
    upgrade("upgrade processing Lifts", 1);
    // Bricks 10, Rakes 5, the six other attractions 1 each, the entrance 3, the lifts 2; the
    // stands and the lifts' queue count nothing.
    upgrade("upgrade stands Bricks", 2);
    // 10 + 5 + 6 + 3 + 2 = 26, with nothing added for the two stand upgrades.
    EXPECT_EQ(GameServicesController::Instance()->Score(), 26);
    EXPECT_EQ(Run("leaderboard")["score"], 26);
}

TEST_F(GameServicesTest, TheScoreIsReportedEveryThirtySecondsSignedInOrNot) {
    service.signInSucceeds = false;
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_FALSE(GameServicesController::Instance()->IsAuthenticated());
    game.Seconds(95);
    ASSERT_EQ(service.scores.size(), 3u);
    for (size_t i = 1; i < service.scores.size(); ++i) {
        // The tolerance allows for a report waiting for the next frame after its thirty seconds
        // are up.
        EXPECT_NEAR(service.scores[i].second - service.scores[i - 1].second, 30.0, 0.05);
    }
}

TEST_F(GameServicesTest, OpeningTheLeaderboardSignedOutSignsInAndStillShowsIt) {
    service.signInSucceeds = false;
    ASSERT_TRUE(game.RunUntilLoaded());
    // The failed sign-in at startup already counts as one, so the button press below must bring
    // the total to two.
    ASSERT_EQ(service.signIns, 1);
    game.Run("press-settings leaderboards");
    EXPECT_EQ(service.signIns, 2);
    // The second sign-in fails too, as the flag is still false, and the leaderboard opens
    // regardless.
    EXPECT_EQ(service.leaderboardShown, 1);
}

// The local service: what the screens show, kept in the data directory across runs.
TEST(LocalGameServiceScreens, TheAchievementsAndBestScoresSurviveARestart) {
    // Outlives both games, so the second one finds what the first one stored.
    testsupport::TempDir data;
    {
        // The inner scope ends the first game before another opens the same directory.
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Run("money add 100000");
        game.Run("buy Rakes");
        // Just over one thirty-second interval, long enough for a score to be reported and stored.
        game.Seconds(31);
        const json shown = json::parse(game.Run("achievements show"));
        EXPECT_EQ(shown["screen"], "Achievements");
    }
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "gameservice" / "achievements.json"));
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    const json achievements = json::parse(game.Run("achievements"));
    EXPECT_EQ(achievements["signedIn"], true);
    EXPECT_EQ(achievements["achievements"][0]["unlocked"], true);
    EXPECT_EQ(achievements["achievements"][1]["section"], "Rakes");
    EXPECT_EQ(achievements["achievements"][1]["unlocked"], true);
    // The third attraction was never bought, which shows that the restart restores the real state
    // and does not unlock everything.
    EXPECT_EQ(achievements["achievements"][2]["unlocked"], false);
    const json board = json::parse(game.Run("leaderboard"));
    ASSERT_EQ(board["best"].size(), 1u);
    // With no upgrades every counted level is 1: Bricks, Rakes, six other attractions, the
    // entrance and the lifts make 10.
    EXPECT_EQ(board["best"][0]["score"], 10);
}

}  // namespace
