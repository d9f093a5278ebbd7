/*
 * Checks the platform services that open links, keep achievements and scores, and deliver
 * scheduled notifications. The services that store data work in a temporary directory under a
 * simulated clock, so times can be compared exactly and waiting is a call to Advance. Persistence
 * is shown by letting one service object go out of scope and having a second read the same files.
 * Files that cannot be read must be moved aside under a new name, and the service must carry on
 * without them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalGameService.h"
#include "platform/services/ScheduledNotifications.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/AtomicFile.h"
#include "platform/time/Clocks.h"
#include "support/TempDir.h"

namespace {

using platform::LocalGameService;
using platform::ScheduledNotifications;
using platform::UrlOpener;

TEST(UrlOpener, OnlyWebAndMailAddressesOpenAndNothingElse) {
    struct Case {
        const char* url;
        bool openable;
    };
    // Web rows need something after the scheme. Other schemes, a space, a line break, a leading
    // dash, an empty string and bytes outside ASCII are each refused, while shell characters pass
    // because the address is treated as plain data.
    const Case cases[] = {
        {"https://brimvale.example/store", true},
        {"http://brimvale.example", true},
        {"mailto:support@brimvale.example?subject=Hi", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/$(reboot)", true},  // data to the opener, never run
        {"-https://example.com", false},
        {"", false},
        {"https://example.com/\xC3\xA4", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;
    }
    // The subject is percent-encoded, with a space as %20. A bare "&" would end the subject and
    // start another field of the mail address.
    EXPECT_EQ(UrlOpener::MailTo("help@brimvale.example", "Brimvale: a question & more"),
              "mailto:help@brimvale.example?subject=Brimvale%3A%20a%20question%20%26%20more");

    platform::HeadlessUrlOpener opener;
    platform::LogCapture log;
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Refused to open"));
    // A refused address must not be remembered as opened either.
    EXPECT_TRUE(opener.lastOpened().empty());
    EXPECT_TRUE(opener.Open("https://brimvale.example/store"));
    EXPECT_EQ(opener.lastOpened(), "https://brimvale.example/store");
}

TEST(LocalGameService, KeepsTheProfileItsUnlockTimesAndBestScores) {
    testsupport::TempDir data;
    platform::SimulatedClocks clocks(1.8e9, 100);
    {
        LocalGameService service(data.Path(), clocks);
        // Starts as true, so the check below passes only if the signed-out report really calls
        // back with false.
        bool answer = true;
        service.ReportProgress("a", 100, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "signed out, nothing is kept";
        service.SignIn([&](bool ok) { answer = ok; });
        ASSERT_TRUE(answer);
        EXPECT_TRUE(service.IsSignedIn());
        service.ReportProgress("a", 100, {});
        // Makes the repeated report fall at 1.8e9 + 60; the stored unlock time must still be
        // 1.8e9.
        clocks.Advance(60);
        service.ReportProgress("a", 100, {});  // unlocked once: the time stays
        service.ReportProgress("b", 40, {});
        // Unordered and with 12 twice. Afterwards 20 must lead and 2 come last, so the 1 has
        // fallen out of the kept scores.
        for (int64_t score : {5, 12, 12, 3, 20, 1, 2, 4, 6, 7, 8, 9}) {
            service.ReportScore(score, "board", {});
        }
    }
    // Built after the first service is gone, so what it returns was read from disk.
    LocalGameService service(data.Path(), clocks);
    service.SignIn({});
    const auto achievements = service.Achievements();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0].id, "a");
    EXPECT_DOUBLE_EQ(achievements[0].unlockedAt, 1.8e9);
    EXPECT_EQ(achievements[1].progress, 40);
    // Progress of 40 is no unlock, and 0 stands for not unlocked.
    EXPECT_EQ(achievements[1].unlockedAt, 0);
    const auto best = service.BestScores("board");
    ASSERT_EQ(best.size(), LocalGameService::bestScoresKept);
    EXPECT_EQ(best.front().score, 20);
    EXPECT_EQ(best.back().score, 2);
    EXPECT_TRUE(service.BestScores("other").empty());

    std::optional<platform::GameServiceScreen> shown;
    service.SetScreenPresenter([&](platform::GameServiceScreen screen) { shown = screen; });
    service.ShowLeaderboardUI();
    EXPECT_EQ(shown, platform::GameServiceScreen::Leaderboard);
}

TEST(LocalGameService, AnUnreadableFileIsSetAsideNotOverwritten) {
    testsupport::TempDir data;
    platform::SimulatedClocks clocks(1.8e9, 100);
    // Each temporary stream closes at the end of its statement, so the contents are on disk before
    // the service reads them. The first file is not valid JSON; the second parses, but its entry
    // has no score, and both kinds must be set aside.
    std::ofstream(data.Path() / "achievements.json") << "{\"achievements\": [ broken";
    std::ofstream(data.Path() / "leaderboard.json") << R"({"leaderboards":{"board":[{"at":1}]}})";
    platform::LogCapture log;
    LocalGameService service(data.Path(), clocks);
    service.SignIn({});
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "achievements.json.unreadable"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "leaderboard.json.unreadable"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    // Keeps new progress after the failed read; the file set aside must still hold its original
    // bytes.
    service.ReportProgress("a", 100, {});
    EXPECT_EQ(*platform::AtomicFile::ReadWhole(data.Path() / "achievements.json.unreadable"),
              "{\"achievements\": [ broken");
}

// Shows what the schedule hands it and takes down what it closes.
struct RecordingSink final : platform::NotificationSink {
    // Both pointers must be set before the first Show or Close. The lists belong to the test, so
    // the record outlives the sink.
    std::vector<std::string>* shown;
    std::vector<uint32_t>* closed;
    std::optional<uint32_t> Show(const platform::LocalNotification& n, int) override {
        shown->push_back(n.title);
        // The id is the length of the list after adding, so the first notification gets 1, the id
        // later expected in closed.
        return static_cast<uint32_t>(shown->size());
    }
    void Close(uint32_t id) override { closed->push_back(id); }
};

TEST(ScheduledNotifications, WaitForTheirTimeSurviveARestartAndAreTakenDownOnCancel) {
    testsupport::TempDir data;
    platform::SimulatedClocks clocks(1.8e9, 100);
    std::vector<std::string> shown;
    std::vector<uint32_t> closed;
    int connections = 0;
    const auto connect = [&]() -> std::unique_ptr<platform::NotificationSink> {
        // Counts connections, to show that the desktop is contacted late and just once.
        ++connections;
        auto sink = std::make_unique<RecordingSink>();
        sink->shown = &shown;
        sink->closed = &closed;
        return sink;
    };
    const auto file = data.Path() / "notifications.json";
    {
        // This schedule ends with the block, so the next one learns of the channel and both
        // notifications from the file.
        ScheduledNotifications schedule(file, clocks, connect);
        schedule.Initialize();
        schedule.RegisterChannel({"main_channel", "Main Channel", "Main Notifications", 3});
        schedule.Send({"soon", "", "icon_0", "icon_1", 1.8e9 + 600, "main_channel"});
        schedule.Send({"later", "", "icon_0", "icon_1", 1.8e9 + 7200, "main_channel"});
    }
    ScheduledNotifications schedule(file, clocks, connect);
    schedule.Initialize();
    ASSERT_EQ(schedule.Scheduled().size(), 2u);
    ASSERT_EQ(schedule.Channels().size(), 1u);
    schedule.DeliverDue();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(connections, 0) << "the desktop is reached when something is due";
    clocks.Advance(600);
    // Called twice at the same moment: the second call must not show "soon" again.
    schedule.DeliverDue();
    schedule.DeliverDue();
    EXPECT_EQ(shown, std::vector<std::string>{"soon"});
    EXPECT_TRUE(schedule.Scheduled()[0].delivered);
    EXPECT_FALSE(schedule.Scheduled()[1].delivered);

    schedule.CancelAll();
    // Just the notification that was shown is closed; "later" never received an id.
    EXPECT_EQ(closed, std::vector<uint32_t>{1});
    EXPECT_TRUE(schedule.Scheduled().empty());
    // A third schedule on the same file shows that the cancellation was written as well.
    ScheduledNotifications reread(file, clocks, connect);
    reread.Initialize();
    EXPECT_TRUE(reread.Scheduled().empty());
    EXPECT_EQ(connections, 1);
}

TEST(ScheduledNotifications, ABrokenScheduleIsSetAsideAndNoDesktopMeansNothingShown) {
    testsupport::TempDir data;
    platform::SimulatedClocks clocks(1.8e9, 100);
    const auto file = data.Path() / "notifications.json";
    // Valid JSON whose title is a number, so it is the content that is refused, not the syntax.
    std::ofstream(file) << R"({"notifications":[{"title":5}]})";
    ScheduledNotifications schedule(file, clocks, [] { return nullptr; });
    platform::LogCapture log;
    schedule.Initialize();
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "notifications.json.unreadable"));
    EXPECT_TRUE(schedule.Scheduled().empty());
    // The time equals the clock's current time, which already counts as due.
    schedule.Send({"due", "", "", "", 1.8e9, "main_channel"});
    schedule.DeliverDue();
    EXPECT_TRUE(schedule.Scheduled()[0].delivered) << "not tried again every frame";
}

}  // namespace
