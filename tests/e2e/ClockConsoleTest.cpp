// Formatting and the session clock through the headless game's console, across runs of the
// program on a device whose clocks are shifted between them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/time/DateTime.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

using nlohmann::json;

// What one run of the program left behind. The exit code stays -1 if the program could not be
// started or was ended by a signal.
struct Output {
    int exitCode = -1;
    std::vector<json> answers;
    std::string log;
};

// Runs the program on `commands` (one per line) with `options`, without a shell in between.
Output RunHeadless(const testsupport::TempDir& work, const std::vector<std::string>& options,
                   const std::vector<std::string>& commands) {
    // Numbers the script and output files, so several runs in one directory keep theirs apart. The
    // data directory below has the same name in all of them, which is how a later run finds the
    // earlier one's save.
    static int runs = 0;
    const std::string name = "run" + std::to_string(runs++);
    const std::filesystem::path script = work.Path() / (name + ".txt");
    const std::filesystem::path out = work.Path() / (name + ".out");
    const std::filesystem::path err = work.Path() / (name + ".err");
    {
        // The inner block closes the file, and so flushes the commands, before the program opens
        // it.
        std::ofstream file(script);
        for (const std::string& command : commands) {
            file << command << '\n';
        }
    }
    std::vector<std::string> words{std::string(BRIMVALE_BIN_DIR) + "/brimvale-headless",
                                   "--data-dir", (work.Path() / "data").string(), "--script",
                                   script.string()};
    words.insert(words.end(), options.begin(), options.end());
    // Holds pointers into the strings of the list above, so that list must be complete by now and
    // stay unchanged until the program has started.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets no input, and its answers and its log go to separate files, so log lines
    // cannot end up among the JSON lines parsed below.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Output output;
    // Takes the program by its path, without a search through PATH, and returns an error number
    // instead of setting errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return output;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream answers(out);
    for (std::string line; std::getline(answers, line);) {
        output.answers.push_back(json::parse(line));
    }
    std::ostringstream log;
    log << std::ifstream(err).rdbuf();
    output.log = log.str();
    return output;
}

// Long enough for the start scenes and the resort to load.
const std::string kLoad = "step 2";

// One run answers all the commands in turn, so a locale set by one case holds for those after it
// until the next change.
TEST(ClockConsoleTest, FormatsNumbersAndTimes) {
    struct Case {
        const char* command;
        const char* key;  // nullptr: an error answer
        const char* value;
    };
    // Times are split by hand: 7509 = 2 * 3600 + 5 * 60 + 9, and 309 = 5 * 60 + 9. Whole seconds
    // are cut, not rounded, so 59.5 gives 59. The short form begins at a million, where 1.005
    // million loses its last digits, while 999999 is still written out. The same 12345 is grouped
    // with a point in German and a comma in English, so these cases must stay in order.
    const Case cases[] = {
        {"format number 1500000", "text", "1.5M"},
        {"format number-full 1500000", "text", "1.5 <size=80%>Million</size>"},
        {"format number 1005000", "text", "1M"},
        {"format number 999999", "text", "999,999"},
        {"format money 1500000", "text", "<size=100%><sprite=0> 1.5M</size>"},
        {"format diamonds 250", "text", "<size=100%><sprite=1> 250</size>"},
        {"format percent 1.25 subtract-one", "text", "25%"},
        {"format percent 0.5", "text", "50%"},
        {"format time 59.5", "text", "59.50s"},
        {"format time 59.5 full-seconds", "text", "59s"},
        {"format time 7509", "text", "02:05:09"},
        {"format minsec 309", "text", "05:09"},
        {"locale de-DE", "locale", "de-DE"},
        {"format number 1500000", "text", "1,5M"},
        {"format number 12345", "text", "12.345"},
        {"locale en-US", "locale", "en-US"},
        {"format number 12345", "text", "12,345"},
        {"format number lots", nullptr, nullptr},
        {"format money 1 full-seconds", nullptr, nullptr},
        {"format colour 1", nullptr, nullptr},
        {"locale fr-FR", nullptr, nullptr},
    };
    std::vector<std::string> commands;
    for (const Case& c : cases) {
        commands.push_back(c.command);
    }
    testsupport::TempDir work;
    const Output output = RunHeadless(work, {}, commands);
    ASSERT_EQ(output.exitCode, 0) << output.log;
    // Refused commands answer with a line as well, so answers and cases pair up by index.
    ASSERT_EQ(output.answers.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].command);
        const json& answer = output.answers[i];
        if (cases[i].key != nullptr) {
            EXPECT_EQ(answer, json({{cases[i].key, cases[i].value}}));
        } else {
            EXPECT_TRUE(answer.contains("error")) << answer.dump();
        }
    }
}

TEST(ClockConsoleTest, TimeAwayFollowsTheBootClockAcrossRuns) {
    testsupport::TempDir work;

    // The quit command answers that the game was saved, which gives the next run a session to
    // measure from.
    const Output first = RunHeadless(work, {}, {kLoad, "clock", "quit"});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_EQ(first.answers.size(), 3u);
    const json& fresh = first.answers[1];
    ASSERT_FALSE(fresh.contains("error")) << fresh.dump();
    EXPECT_EQ(fresh["timeSinceLastSession"], 0.0);
    EXPECT_EQ(fresh["playtimeDay"], 0);
    EXPECT_EQ(fresh["currentDaySessionCount"], 1);
    EXPECT_EQ(fresh["isFirstTimeInGame"], true);
    EXPECT_EQ(fresh["timeScale"], 1.0);
    EXPECT_EQ(first.answers[2]["saved"], true);

    // Three hours later by the boot clock, a day earlier by the wall clock.
    const Output later =
        RunHeadless(work, {"--boot-offset", "10800", "--wall-offset", "-86400"}, {kLoad, "clock"});
    ASSERT_EQ(later.exitCode, 0) << later.log;
    ASSERT_EQ(later.answers.size(), 2u);
    const json& away = later.answers[1];
    EXPECT_NEAR(away["timeSinceLastSession"].get<double>(), 10800, 30) << away.dump();
    EXPECT_EQ(away["isFirstTimeInGame"], false);
    const auto freshDate =
        platform::DateTime::ParseInvariant(fresh["gameDateTimeNow"].get<std::string>());
    const auto awayDate =
        platform::DateTime::ParseInvariant(away["gameDateTimeNow"].get<std::string>());
    ASSERT_TRUE(freshDate && awayDate);
    // The game's date moved on three hours although the wall clock went back a day, so it follows
    // the boot clock.
    EXPECT_NEAR(awayDate->SecondsSince(*freshDate), 10800, 30);

    // After a restart of the device the wall clock is all there is; set back, it counts as 0.
    const Output restarted =
        RunHeadless(work, {"--rebooted", "--wall-offset", "-172800"}, {kLoad, "clock"});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.log;
    ASSERT_EQ(restarted.answers.size(), 2u);
    // The wall clock now stands two days back, earlier than in either previous run, so the
    // difference would be negative; the answer has to be 0.
    EXPECT_EQ(restarted.answers[1]["timeSinceLastSession"], 0.0) << restarted.answers[1].dump();
    EXPECT_NE(restarted.log.find("the time away counts as 0"), std::string::npos) << restarted.log;
}

TEST(ClockConsoleTest, AdvanceIsAPauseAJumpAndAResume) {
    testsupport::TempDir work;
    // The first number moves the wall clock, the second the time the device has really been
    // running. The last two commands are refused: running time cannot go back, and 1e12 is beyond
    // what is accepted.
    const Output output =
        RunHeadless(work, {},
                    {kLoad, "clock", "clock advance 600 600", "clock advance -3600 60",
                     "clock advance 10 -5", "clock advance 1e12 0"});
    ASSERT_EQ(output.exitCode, 0) << output.log;
    ASSERT_EQ(output.answers.size(), 6u);
    const auto dateOf = [](const json& answer) {
        return platform::DateTime::ParseInvariant(answer["gameDateTimeNow"].get<std::string>())
            .value();
    };
    const json& before = output.answers[1];
    const json& paused = output.answers[2];
    ASSERT_FALSE(paused.contains("error")) << paused.dump();
    EXPECT_NEAR(paused["timeSinceLastPause"].get<double>(), 600, 0.1);
    EXPECT_NEAR(dateOf(paused).SecondsSince(dateOf(before)), 600, 1);
    // The game's date follows the real running time, not the wall clock.
    const json& setBack = output.answers[3];
    // The wall clock went back an hour here, yet the pause lasted the 60 s of running time.
    EXPECT_NEAR(setBack["timeSinceLastPause"].get<double>(), 60, 0.1);
    EXPECT_NEAR(dateOf(setBack).SecondsSince(dateOf(paused)), 60, 1);
    EXPECT_TRUE(output.answers[4].contains("error"));
    EXPECT_TRUE(output.answers[5].contains("error"));
}

}  // namespace
