/*
 * Runs the headless program with a script of commands as its input and checks the exit code and
 * the answers, which come back in command order, one per command. State passes between two runs
 * only through the data directory.
 */
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "support/TempDir.h"

namespace {

TEST(HeadlessConsole, AWalletSurvivesAQuitAndARestart) {
    testsupport::TempDir data;
    const std::vector<std::string> options = {"--data-dir", data.String(), "--seed", "3"};
    auto first = testsupport::RunHeadless(options, "step 5\nstate\nmoney add 1500\nsave\nquit\n");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.answers.size(), 5u);
    EXPECT_EQ(first.answers[1]["everythingLoaded"], true);
    EXPECT_EQ(first.answers[1]["activeScene"], "Level_1");
    EXPECT_EQ(first.answers[1]["level"], 1);
    EXPECT_EQ(first.answers[3]["saved"], true);

    // This script ends without quit, so the end of the input must also give exit code 0.
    auto second = testsupport::RunHeadless(options, "step 5\nstate\n");
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_GE(second.answers.size(), 2u);
    EXPECT_EQ(second.answers[1]["money"], 1500.0);
}

TEST(HeadlessConsole, BadCommandsAnswerAnErrorAndChangeNothing) {
    testsupport::TempDir data;
    auto run = testsupport::RunHeadless(
        {"--data-dir", data.String()},
        "step 3\nmoney add 10\nfly away\nmoney add\nmoney steal 5\nstep -1\n"
        "frames 1.5\ndiamonds remove nan\nmoney add 1e999\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 10u) << "one answer per command";
    // Answers 0 and 1 belong to the valid step and money add; the seven bad commands fill 2 to 8,
    // and state is 9.
    for (size_t i = 2; i <= 8; ++i) {
        EXPECT_TRUE(run.answers[i].contains("error")) << run.answers[i].dump();
    }
    EXPECT_EQ(run.answers[9]["money"], 10.0);
    // The 90 frames come from step 3 alone, at 30 per second; the refused step and frames commands
    // add none.
    EXPECT_EQ(run.answers[9]["frame"], 90);
}

TEST(HeadlessConsole, BadOptionsAreRefusedBeforeStarting) {
    EXPECT_EQ(testsupport::RunHeadless({"--seed"}, "").exitCode, 2);
    EXPECT_EQ(testsupport::RunHeadless({"--wall-offset", "soon"}, "").exitCode, 2);
    EXPECT_EQ(testsupport::RunHeadless({"--no-such-option"}, "").exitCode, 2);
}

}  // namespace
