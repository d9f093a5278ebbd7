/*
 * Drives a test game through text commands and checks which reminders are scheduled on leaving it,
 * when they are due and in which language they are written. The fixture's tests pause to fill the
 * schedule, read it back as JSON and resume to empty it. The last test puts a private notification
 * service on the session bus before the game exists, then runs game time forward until a reminder
 * reaches that service.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "core/Culture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"
#include "support/NotificationPeer.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using nlohmann::json;

class NotificationsTest : public testing::Test {
protected:
    // One test switches the game to de-DE; resetting the current culture keeps that from reaching
    // tests that run later in the process.
    ~NotificationsTest() override { Brimvale::Culture::ResetCurrent(); }
    json Scheduled() { return json::parse(game.Run("notifications"))["scheduled"]; }
    // Several terms can share a prefix, so this accepts a match with any of them and a test need
    // not know which variant was picked.
    bool InTable(const std::string& language, const std::string& prefix, const std::string& text) {
        for (const auto& [term, value] :
             game.engine().content().Json("locale/" + language + ".json").items()) {
            if (term.starts_with(prefix) && value == text) {
                return true;
            }
        }
        return false;
    }

    // Declared before the game, so the directory exists when its path is passed on and is removed
    // only after the game is gone.
    testsupport::TempDir data;
    testsupport::TestGame game{data.Path()};
};

TEST_F(NotificationsTest, LeavingSchedulesTheRemindersAndComingBackCancelsThem) {
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Run("tutorial complete all");

    game.Run("pause");
    json scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 2u) << "no campaign running: no campaign reminder";
    // Delays are in seconds: 7200 is two hours, 86400 a full day.
    EXPECT_EQ(scheduled[0]["fireIn"], 7200);
    EXPECT_EQ(scheduled[1]["fireIn"], 86400);
    EXPECT_EQ(scheduled[0]["channel"], "main_channel");
    EXPECT_TRUE(InTable("en", "Notification_NoMoreOfflineProfitsTitle_", scheduled[0]["title"]));
    EXPECT_TRUE(
        InTable("en", "Notification_NoMoreOfflineProfitsDescription_", scheduled[0]["text"]));
    EXPECT_TRUE(InTable("en", "Notification_After24HoursTitle_", scheduled[1]["title"]));
    game.Run("resume");
    EXPECT_TRUE(Scheduled().empty());

    // One advert of the campaign watched: about an hour left, reminded in whole seconds 30 s
    // before the end. The offline manager keeps offline earnings going for ten hours.
    game.Run("campaign show");
    game.Seconds(0.5);
    game.Run("campaign watch");
    game.Seconds(7);
    const double left = json::parse(game.Run("campaign"))["remaining"].get<double>();
    // Above 3000 the expected delay is at least 2970, well clear of the 600 minimum tested further
    // down.
    ASSERT_GT(left, 3000.0);
    game.Run("epic grant OfflineManager");
    game.Run("settings set language de-DE");
    game.Run("pause");
    scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(scheduled[0]["fireIn"], 36000);
    // With 3590.6 seconds left, for example, the delay is 3590 - 30 = 3560. The campaign reminder
    // is due first yet stands last, so the list is not ordered by time.
    EXPECT_EQ(scheduled[2]["fireIn"], std::trunc(left) - 30);
    EXPECT_TRUE(InTable("de", "Notification_EndOfAdCampaignTitle_", scheduled[2]["title"]));

    // Fifty-five minutes away: five minutes left, and the reminder still waits the ten-minute
    // minimum.
    game.Run("clock advance 3300 3300");
    game.Run("resume");
    game.Frames(1);
    ASSERT_LT(json::parse(game.Run("campaign"))["remaining"].get<double>(), 600.0);
    game.Run("pause");
    // For example, 290 seconds left less 30 would give 260, which is raised to 600.
    EXPECT_EQ(Scheduled()[2]["fireIn"], 600);
    game.Run("resume");

    game.Run("settings set notifications false");
    game.Run("pause");
    EXPECT_TRUE(Scheduled().empty()) << "switched off: nothing";
}

TEST_F(NotificationsTest, PausesBeforeTheResortHasLoadedAreIgnored) {
    game.Frames(1);
    game.Run("pause");
    EXPECT_TRUE(Scheduled().empty());
    game.Run("resume");
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Run("pause");
    // The pause ignored during loading must not keep a later one from scheduling.
    EXPECT_EQ(Scheduled().size(), 2u);
}

TEST(DesktopReminders, AreShownAtTheirTimeWhileTheGameIsMinimisedAndTakenDownOnReturn) {
    // Comes before the game so that the bus address already points at this desktop when the game
    // starts, and is destroyed after it.
    testsupport::NotificationPeer desktop;
    ASSERT_TRUE(desktop.ready()) << desktop.error();
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Run("pause");
    // One second short of the 7200 of the first reminder; the two seconds that follow take the
    // game to 7201.
    game.Seconds(7199);
    EXPECT_TRUE(desktop.shown().empty());
    game.Seconds(2);
    // Delivery crosses the bus to the peer's thread, so this waits in real time, whatever the game
    // clock says.
    ASSERT_TRUE(desktop.WaitForShown(1, 5.0));
    const auto scheduled = json::parse(game.Run("notifications"))["scheduled"];
    EXPECT_EQ(desktop.shown()[0].summary, scheduled[0]["title"]);
    EXPECT_EQ(desktop.shown()[0].body, scheduled[0]["text"]);
    EXPECT_EQ(scheduled[0]["delivered"], true);
    EXPECT_EQ(scheduled[1]["delivered"], false);
    game.Run("resume");
    ASSERT_TRUE(desktop.WaitForClosed(1, 5.0));
    // Still one: the second reminder, due at 86400, never reached the desktop.
    EXPECT_EQ(desktop.shown().size(), 1u);
}

}  // namespace
