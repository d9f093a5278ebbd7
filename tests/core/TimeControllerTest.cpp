/*
 * Checks how the game clock works out the time away, the play day and the one-second tick, using
 * simulated clocks that a test can move at will. A device value carries the wall and boot clocks
 * from one run of the game to the next, and a shared data directory carries the save. A run sets
 * its clocks, begins with one frame that loads and restores, and hands the device back on
 * quitting. Listeners are registered before the step that raises the events under test.
 */
#include "core/TimeController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/TimeControllerEvent.h"
#include "core/TimeUtil.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/time/DateTime.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::Project::SaveController;
using Brimvale::Controllers::Project::TickListeners;
using Brimvale::Controllers::Project::TimeController;
using Brimvale::Controllers::Project::TimeControllerEvent;
using platform::DateTime;

constexpr double kFrame = 1.0 / 30.0;
constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

// The Unix time at which the device's zone shows `local`.
double WallAtLocal(const DateTime& local) {
    // The local time is first read as if it were UTC and then corrected by how far the zone's
    // display is off. At two hours ahead, 12:00 shows as 14:00, so the guess moves back to 10:00,
    // which shows as 12:00. The second pass settles cases where the first correction crosses a
    // change of the zone's offset.
    double unix = local.SecondsSince(DateTime(1970, 1, 1));
    for (int i = 0; i < 2; ++i) {
        unix += local.SecondsSince(DateTime::FromLocalUnix(unix));
    }
    return unix;
}

// The device between runs of the game.
struct Device {
    // The wall clock is in Unix seconds and can be set by the user. The boot clock counts seconds
    // since the device started, so it ignores such changes but begins again after a restart.
    double wall;
    double boot;

    // Takes separate amounts so that the clocks can disagree: a negative wall amount with a
    // positive boot amount is a user setting the date back while time goes on.
    Device Later(double wallSeconds, double bootSeconds) const {
        return {wall + wallSeconds, boot + bootSeconds};
    }
};

// Records the payload of each event in order, so a test can check the value and also that the
// event came exactly once. It registers itself, and must therefore exist before the step whose
// events it should catch.
struct ClockEvents {
    std::vector<float> sessions;
    std::vector<float> pauses;
    std::vector<std::int32_t> days;

    ClockEvents() {
        EventsController::RegisterListener(TimeControllerEvent::TimeSinceLastSessionChanged, this,
                                           &ClockEvents::OnSession);
        EventsController::RegisterListener(TimeControllerEvent::TimeSinceLastPauseChanged, this,
                                           &ClockEvents::OnPause);
        EventsController::RegisterListener(TimeControllerEvent::PlaytimeDayChanged, this,
                                           &ClockEvents::OnDay);
    }
    ~ClockEvents() {
        EventsController::UnregisterListener(TimeControllerEvent::TimeSinceLastSessionChanged, this,
                                             &ClockEvents::OnSession);
        EventsController::UnregisterListener(TimeControllerEvent::TimeSinceLastPauseChanged, this,
                                             &ClockEvents::OnPause);
        EventsController::UnregisterListener(TimeControllerEvent::PlaytimeDayChanged, this,
                                             &ClockEvents::OnDay);
    }
    // The listeners are bound to this object's address. A copy wouldn't be registered, yet its
    // destructor would still try to unregister.
    ClockEvents(const ClockEvents&) = delete;
    ClockEvents& operator=(const ClockEvents&) = delete;

    // The payload types are part of the contract: a handler of another type would throw.
    void OnSession(float seconds) { sessions.push_back(seconds); }
    void OnPause(float seconds) { pauses.push_back(seconds); }
    void OnDay(std::int32_t day) { days.push_back(day); }
};

// One run of the game on a device, with its save in the settings store of `dataDir`.
class GameRun {
public:
    GameRun(const std::filesystem::path& dataDir, const Device& device)
        : store_(dataDir / "settings.db") {
        platform::SimulatedClocks& clocks = world_.clocks();
        // Jump takes distances, so the current readings are subtracted to land on the device's
        // values.
        clocks.Jump(device.wall - clocks.WallUnixSeconds(), device.boot - clocks.BootSeconds());
        world_.engine().services().settings = &store_;
        platform::GameObject& object = world_.Create("controllers");
        // The save controller is added ahead of the time controller, which needs the loaded
        // entries when it restores the clock.
        save_ = &object.AddComponent<SaveController>();
        save_->SetCanSave(true);
        clock_ = &object.AddComponent<TimeController>();
    }

    // The first frame runs the start steps: the save is read, then the clock restores.
    void Begin() { world_.Frame(kFrame); }
    // The clocks are read after quitting, so the device returned is the point from which a later
    // run measures its absence.
    Device Quit() {
        world_.engine().Quit();
        return Now();
    }
    Device Now() { return {world_.clocks().WallUnixSeconds(), world_.clocks().BootSeconds()}; }

    testsupport::TestEngine& world() { return world_; }
    SaveController& save() { return *save_; }
    TimeController& clock() { return *clock_; }

private:
    // Declared before the engine, so it is destroyed after it and the engine's pointer to the
    // settings stays valid throughout.
    platform::SettingsStore store_;
    testsupport::TestEngine world_;
    SaveController* save_;
    TimeController* clock_;
};

class TimeControllerTest : public testing::Test {
protected:
    void SetUp() override { EventsController::Reset(); }
    void TearDown() override { EventsController::Reset(); }

    // A device whose local clock shows the given time.
    static Device DeviceAt(const DateTime& local) { return {WallAtLocal(local), 5000}; }

    // Plays a short first run and quits; returns the device as it was left.
    Device PlayFirstRun(const Device& device) {
        // The run is destroyed when the function returns, which closes its store before the next
        // run opens the same file.
        GameRun run(dir.Path(), device);
        run.Begin();
        run.world().Frames(3, kFrame);
        return run.Quit();
    }

    testsupport::TempDir dir;
};

TEST_F(TimeControllerTest, FirstRunStartsTheClock) {
    // Has to come before Begin, as the session event is raised in the start step. A first run
    // reports 0 s away but no change of day.
    ClockEvents events;
    const Device device = DeviceAt(DateTime(2024, 5, 15, 12, 0, 0));
    GameRun run(dir.Path(), device);
    run.Begin();

    const TimeController& clock = run.clock();
    EXPECT_EQ(clock.TimeSinceLastSession(), 0.0f);
    EXPECT_EQ(clock.PlaytimeDay(), 0);
    EXPECT_EQ(clock.CurrentDaySessionCount(), 1);
    EXPECT_TRUE(clock.IsFirstTimeInGame());
    EXPECT_EQ(clock.GameDateTimeNowInvariantCulture(0), "05/15/2024 12:00:00");
    // The argument is an offset in seconds: 90 s after 12:00:00 is 12:01:30.
    EXPECT_EQ(clock.GameDateTimeNowInvariantCulture(90), "05/15/2024 12:01:30");
    EXPECT_EQ(events.sessions, std::vector<float>{0.0f});
    EXPECT_TRUE(events.days.empty());
}

TEST_F(TimeControllerTest, SavesItsFiveValuesAsPlainEntries) {
    const Device left = PlayFirstRun(DeviceAt(DateTime(2024, 5, 15, 12, 0, 0)));

    // The next run reads them back from the settings store.
    GameRun run(dir.Path(), left.Later(60, 60));
    run.Begin();
    const auto read = [&](const char* key) {
        nlohmann::ordered_json value;
        EXPECT_TRUE(run.save().TryGetData(key, value)) << key;
        return value;
    };
    EXPECT_TRUE(read(TimeController::currentDaySessionCountKey).is_number_integer());
    EXPECT_EQ(read(TimeController::currentDaySessionCountKey), 1);
    // The first run lasted four frames, about 0.13 s, and the saved text has whole seconds, so it
    // still shows the starting time.
    EXPECT_EQ(read(TimeController::savedGameDateTimeKey), "05/15/2024 12:00:00");
    const nlohmann::ordered_json elapsed = read(TimeController::savedDeviceElapsedTimeKey);
    EXPECT_TRUE(elapsed.is_number_float());
    // Stored in whole seconds but as a floating-point JSON number, which is why the type is
    // checked separately from the value.
    EXPECT_EQ(elapsed.get<double>(), std::floor(left.boot));
    EXPECT_TRUE(read(TimeController::playtimeDayKey).is_number_integer());
    EXPECT_EQ(read(TimeController::playtimeDayKey), 0);
    EXPECT_TRUE(read(TimeController::prevPlaytimeDayKey).is_number_integer());
    // The day is saved as its number within the year. 15 May 2024 is 31 + 29 + 31 + 30 + 15 = 136.
    EXPECT_EQ(read(TimeController::prevPlaytimeDayKey), DateTime(2024, 5, 15).DayOfYear());

    // The running clock already counts this session as the second, while the loaded entry above
    // still says 1, since nothing has been saved since the start.
    EXPECT_EQ(run.clock().CurrentDaySessionCount(), 2);
    EXPECT_FALSE(run.clock().IsFirstTimeInGame());
}

struct AwayCase {
    const char* name;
    double wallJump;
    double bootJump;  // -1: the device restarted and has been up for 30 s
    float expectedAway;
    bool expectWarning;
    bool followsWallClock;  // the game date is the device's local time, not the saved date + away
};

TEST_F(TimeControllerTest, TimeAwayPrefersTheBootClock) {
    const AwayCase cases[] = {
        {"three hours", 3 * kHour, 3 * kHour, 10800, false, false},
        {"wall clock set back a day", -kDay, 3 * kHour, 10800, false, false},
        {"wall clock set forward a month", 30 * kDay, 3 * kHour, 10800, false, false},
        {"restart, two hours on the wall clock", 2 * kHour, -1, 7200, false, true},
        {"restart, wall clock set back a day", -kDay, -1, 0, true, true},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventsController::Reset();
        testsupport::TempDir caseDir;
        const Device start = DeviceAt(DateTime(2024, 5, 15, 9, 0, 0));
        Device left;
        std::string savedDate;
        {
            GameRun first(caseDir.Path(), start);
            first.Begin();
            first.world().Frames(3, kFrame);
            left = first.Quit();
            // Read after quitting, so it is the date from which the second run has to continue.
            savedDate = first.clock().GameDateTimeNowInvariantCulture(0);
        }

        ClockEvents events;
        platform::LogCapture capture;
        // After a restart the boot clock stands at 30 s, below the saved reading of about 5000 s,
        // and can't measure the absence. The wall clock then decides: two hours forward count as
        // 7200 s, while a day back would be negative and counts as 0 with a warning.
        const Device back = c.bootJump < 0 ? Device{left.wall + c.wallJump, 30}
                                           : left.Later(c.wallJump, c.bootJump);
        GameRun second(caseDir.Path(), back);
        second.Begin();

        const TimeController& clock = second.clock();
        // A tolerance of one second is needed because the saved clock values have lost their
        // fractions.
        EXPECT_NEAR(clock.TimeSinceLastSession(), c.expectedAway, 1.0);
        EXPECT_GE(clock.TimeSinceLastSession(), 0.0f);
        ASSERT_EQ(events.sessions.size(), 1u);
        EXPECT_EQ(events.sessions[0], clock.TimeSinceLastSession());
        EXPECT_EQ(capture.Contains(platform::LogLevel::Warning, "time away counts as 0"),
                  c.expectWarning);

        // Without a restart the game date moves by the time away and not by the device's date.
        // With the wall clock a month ahead and three hours on the boot clock, the game is three
        // hours on. After a restart it takes the device's local time.
        const DateTime expectedNow =
            c.followsWallClock
                ? DateTime::FromLocalUnix(second.Now().wall)
                : DateTime::ParseInvariant(savedDate)->AddSeconds(clock.TimeSinceLastSession());
        EXPECT_NEAR(clock.GameDateTimeNow().SecondsSince(expectedNow), 0.0, 1.0);
    }
}

TEST_F(TimeControllerTest, UnreadableSavedDateStartsTheClockAfresh) {
    // Three ways for the entry to be unusable: a date that can't exist, an empty text and a number
    // where text belongs.
    const nlohmann::ordered_json badDates[] = {"13/45/2024 99:00:00", "", 1234};
    for (const auto& badDate : badDates) {
        SCOPED_TRACE(badDate.dump());
        EventsController::Reset();
        testsupport::TempDir caseDir;
        const Device device = DeviceAt(DateTime(2024, 5, 15, 12, 0, 0));
        GameRun run(caseDir.Path(), device);
        // Nothing is stored yet, so the load keeps this document.
        run.save().SetData(TimeController::savedGameDateTimeKey, badDate);
        // This entry is valid. The device has been up for 5000 s, so by itself it would suggest
        // 4900 s away. The expected 0 shows that it isn't used when the date can't be read.
        run.save().SetData(TimeController::savedDeviceElapsedTimeKey, 100.0);
        platform::LogCapture capture;
        run.Begin();

        EXPECT_EQ(run.clock().TimeSinceLastSession(), 0.0f);
        EXPECT_EQ(run.clock().GameDateTimeNowInvariantCulture(0), "05/15/2024 12:00:00");
        EXPECT_EQ(run.clock().PlaytimeDay(), 0);
        EXPECT_GE(capture.Count(platform::LogLevel::Error), 1);
    }
}

TEST_F(TimeControllerTest, NextDayCountsAPlayDayAndRestartsTheSessionCount) {
    const Device left = PlayFirstRun(DeviceAt(DateTime(2024, 5, 15, 12, 0, 0)));
    {
        GameRun sameDay(dir.Path(), left.Later(kHour, kHour));
        sameDay.Begin();
        EXPECT_EQ(sameDay.clock().CurrentDaySessionCount(), 2);
        sameDay.Quit();
    }
    ClockEvents events;
    // Counted from the end of the first run, so this starts about 23 hours after the same-day run.
    // The date has changed, which raises the play day from 0 to 1 and restarts the session count.
    GameRun nextDay(dir.Path(), left.Later(kDay, kDay));
    nextDay.Begin();
    EXPECT_EQ(nextDay.clock().PlaytimeDay(), 1);
    EXPECT_EQ(nextDay.clock().CurrentDaySessionCount(), 1);
    EXPECT_EQ(events.days, std::vector<std::int32_t>{1});
}

struct MidnightCase {
    int secondsBeforeMidnight;
    double expectedGameSeconds;  // game time from the start step to the day change
};

TEST_F(TimeControllerTest, PlayingPastMidnightChangesTheDayWithinAFrame) {
    // The day is compared only once 10 s have passed since the start.
    const MidnightCase cases[] = {{15, 15}, {3, 10}};
    for (const MidnightCase& c : cases) {
        SCOPED_TRACE(c.secondsBeforeMidnight);
        EventsController::Reset();
        testsupport::TempDir caseDir;
        // For 15 s this is 23:59:45. The first run starts ten seconds earlier still, so both runs
        // fall on 15 May and the second is that day's second session.
        const DateTime beforeMidnight = DateTime(2024, 5, 16).AddSeconds(-c.secondsBeforeMidnight);
        // The lambda ends the first run, and with it its store, before the second run opens the
        // same directory.
        const Device left = [&] {
            GameRun first(caseDir.Path(), DeviceAt(beforeMidnight.AddSeconds(-10)));
            first.Begin();
            return first.Quit();
        }();
        GameRun run(caseDir.Path(), left.Later(10, 10));
        run.Begin();
        ASSERT_EQ(run.clock().CurrentDaySessionCount(), 2);
        ASSERT_EQ(run.clock().GameDateTimeNow().Day(), 15);

        ClockEvents events;
        int frames = 0;
        // The limit of 1800 frames, a minute of game time, stops the loop if the day change
        // doesn't come.
        while (events.days.empty() && frames < 30 * 60) {
            run.world().Frame(kFrame);
            ++frames;
        }
        ASSERT_EQ(events.days, std::vector<std::int32_t>{1});
        // At 15 s before midnight the change comes with midnight itself. At 3 s, midnight passes
        // before the comparison is made, so the change shows at 10 s. A frame and a half, 0.05 s,
        // allows for the frame in which it is noticed.
        EXPECT_NEAR(frames * kFrame, c.expectedGameSeconds, 1.5 * kFrame);
        EXPECT_EQ(run.clock().GameDateTimeNow().Day(), 16);
        EXPECT_EQ(run.clock().PlaytimeDay(), 1);
        EXPECT_EQ(run.clock().CurrentDaySessionCount(), 1);
    }
}

struct TickCounter {
    int ticks = 0;
    void OnTick() { ++ticks; }
};

TEST_F(TimeControllerTest, OneSecondTickFollowsTheGameSpeed) {
    GameRun run(dir.Path(), DeviceAt(DateTime(2024, 5, 15, 12, 0, 0)));
    run.Begin();
    TickCounter counter;
    run.clock().TimeInterval_1s().Add(&counter, &TickCounter::OnTick);

    // 300 frames make ten seconds. Nine ticks are accepted as well as ten, because rounding in the
    // summed frame times can delay one past the end.
    run.world().Frames(300, kFrame);
    const int normal = counter.ticks;
    EXPECT_GE(normal, 9);
    EXPECT_LE(normal, 10);

    // A frame now adds about 0.133 s, so the eighth passes one second at 1.067 s. With the rest
    // dropped, 300 frames give 300 / 8, or 37 ticks, and not the 40 that the speed alone suggests.
    run.clock().SetTimeScale(4);
    counter.ticks = 0;
    run.world().Frames(300, kFrame);
    // The remainder past each second is dropped, so a little under 4 per real second.
    EXPECT_GE(counter.ticks, 36);
    EXPECT_LE(counter.ticks, 40);

    run.clock().ResetTimeScale();
    EXPECT_EQ(run.world().engine().timeScale(), 1.0f);
    run.clock().TimeInterval_1s().Remove(&counter, &TickCounter::OnTick);
    counter.ticks = 0;
    run.world().Frames(60, kFrame);
    EXPECT_EQ(counter.ticks, 0);
}

TEST(TickListenersTest, RemovalDuringATickIsSafe) {
    TickListeners listeners;
    std::vector<std::string> calls;
    // When a victim is set, the listener removes both that one and itself in the middle of the
    // tick. This changes the list before and after the current position while it is being gone
    // through.
    struct Listener {
        std::vector<std::string>* calls;
        TickListeners* list;
        std::string name;
        Listener* victim = nullptr;
        void OnTick() {
            calls->push_back(name);
            if (victim != nullptr) {
                list->Remove(victim, &Listener::OnTick);
                list->Remove(this, &Listener::OnTick);
            }
        }
    };
    // Held by a pointer so that it can be destroyed between two ticks. A list that still kept it
    // would then call into freed memory.
    auto second = std::make_unique<Listener>(Listener{&calls, &listeners, "second"});
    Listener first{&calls, &listeners, "first", second.get()};
    listeners.Add(&first, &Listener::OnTick);
    listeners.Add(second.get(), &Listener::OnTick);
    TickListeners::Token lateToken = 0;
    // A lambda has no object and method to name when removing it, so it is removed by the token
    // returned here.
    const TickListeners::Token token = listeners.Add([&] {
        calls.push_back("lambda");
        // Added during the tick: it waits for the next one.
        lateToken = listeners.Add([&] { calls.push_back("late"); });
    });

    // First removes second before its turn, so second isn't called, yet the lambda behind it still
    // is. Two listeners remain afterwards: the lambda and the one it added.
    listeners.Invoke();
    second.reset();  // a removed listener may be gone before the next tick
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "lambda"}));
    EXPECT_EQ(listeners.Count(), 2u);

    calls.clear();
    listeners.Remove(token);
    listeners.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
    listeners.Remove(lateToken);
    EXPECT_EQ(listeners.Count(), 0u);
}

TEST_F(TimeControllerTest, ReturnFromTheBackgroundMeasuresTheRealTimeAway) {
    // Also when the save that goes with the pause is not allowed (during loading).
    for (const bool canSave : {true, false}) {
        SCOPED_TRACE(canSave);
        EventsController::Reset();
        testsupport::TempDir caseDir;
        GameRun run(caseDir.Path(), DeviceAt(DateTime(2024, 5, 15, 12, 0, 0)));
        run.Begin();
        run.world().Frames(300, kFrame);
        // Set after ten seconds of play and just before the pause. The time away has to be
        // measured from the pause itself, whether or not a save goes with it.
        run.save().SetCanSave(canSave);
        ClockEvents events;
        const DateTime before = run.clock().GameDateTimeNow();

        platform::Engine& engine = run.world().engine();
        engine.SetApplicationPaused(true);
        // No frame runs between pausing and resuming, so the 600 s can come only from the clocks.
        // The game date must move by 600 s and not by twice that, though both calls below move
        // time.
        run.world().clocks().Jump(600, 600);
        run.world().clocks().AdvanceRealtime(600);
        engine.SetApplicationPaused(false);

        EXPECT_NEAR(run.clock().TimeSinceLastPause(), 600.0f, 0.01f);
        // One event with exactly the value the clock reports; pausing alone sends nothing.
        EXPECT_EQ(events.pauses, std::vector<float>{run.clock().TimeSinceLastPause()});
        EXPECT_NEAR(run.clock().GameDateTimeNow().SecondsSince(before), 600.0, 0.01);
    }
}

TEST_F(TimeControllerTest, DeviceElapsedTimeReadsTheEngineClock) {
    testsupport::TestEngine world;
    // Sets the boot clock to 86405.7 s by jumping the difference. The result is 86405, so the
    // fraction is cut off and not rounded up.
    world.clocks().Jump(0, 5.7 - world.clocks().BootSeconds() + 86'400);
    EXPECT_EQ(Brimvale::Utils::TimeUtil::GetDeviceElapsedTime(), 86'405.0);
}

}  // namespace
