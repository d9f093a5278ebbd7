/*
 * Runs two games one after the other on the same data directory. The first completes tutorial
 * steps and quits; the second must find them again in what was saved. In between, the analytics
 * file is read directly, which needs the first game to have quit so that its reports are on disk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "tutorial/TutorialController.h"

namespace {

using Brimvale::Controllers::TutorialController;
using Brimvale::Controllers::TutorialStepType;

TEST(TutorialController, CompletedStepsAreLoggedOnceSavedAndRestored) {
    testsupport::TempDir data;
    {
        // Lives in its own block, so this game is fully torn down before the second one boots on
        // the same data.
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        TutorialController& tutorial = *TutorialController::Instance();
        EXPECT_FALSE(tutorial.IsStepCompleted(TutorialStepType::WelcomeStep));
        // Begins after loading, so the count below covers only the two calls and not the log lines
        // of the boot.
        platform::LogCapture log;
        tutorial.SetStepAsCompleted(TutorialStepType::WelcomeStep);
        tutorial.SetStepAsCompleted(TutorialStepType::WelcomeStep);
        EXPECT_EQ(log.Count(platform::LogLevel::Info), 2) << "the log line comes with each call";
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Info, "Tutorial step completed: 0_WelcomeStep"));
        EXPECT_EQ(tutorial.completedSteps().size(), 2u);
        EXPECT_EQ(tutorial.loggedCompletedSteps().size(), 2u);

        const auto answer = nlohmann::json::parse(game.Run("tutorial complete all"));
        EXPECT_EQ(answer["completed"].size(), 13u) << answer.dump();
        EXPECT_NE(game.Run("tutorial complete Nonsense").find("error"), std::string::npos);
        game.Run("quit");
    }
    // The analytics report comes once; the quit has flushed it.
    std::ifstream typed(data.Path() / "analytics" / "typed.jsonl");
    int reports = 0;
    for (std::string line; std::getline(typed, line);) {
        // A line without an "event" field falls back to an empty string and is not counted.
        reports +=
            nlohmann::json::parse(line).value("event", "") == "tut_step_0_WelcomeStep" ? 1 : 0;
    }
    // One report, although the step was completed twice and "complete all" came after that.
    EXPECT_EQ(reports, 1);
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    // This step was not completed by name, so finding it shows that the result of "complete all"
    // was saved too.
    EXPECT_TRUE(TutorialController::Instance()->IsStepCompleted(TutorialStepType::PrestigeStep));
    EXPECT_TRUE(TutorialController::Instance()->IsFirstClientAtEntrance());
}

}  // namespace
