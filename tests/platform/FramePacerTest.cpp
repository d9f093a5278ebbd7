/*
 * Exercises the pacer that tells a main loop how long to wait before its next frame. A simulated
 * clock stands in for real time and moves only when the helper advances it, so frame starts can be
 * compared almost exactly. Each test gives the work time of every frame and checks the resulting
 * starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/time/Clocks.h"
#include "platform/time/FramePacer.h"

namespace {

using platform::FramePacer;
using platform::SimulatedClocks;

// A loop that works `work` seconds a frame and then waits what the pacer asks: the start times
// of its frames.
std::vector<double> FrameStarts(int targetFrameRate, const std::vector<double>& work) {
    SimulatedClocks clocks(0, 0);
    FramePacer pacer(clocks);
    std::vector<double> starts;
    for (double seconds : work) {
        starts.push_back(clocks.RealtimeSinceStartup());
        // Called at the frame's start, before the work, so the pacer can take the work off the
        // wait.
        pacer.BeginFrame(targetFrameRate);
        clocks.Advance(seconds);
        clocks.Advance(pacer.DelayBeforeNextFrame());
    }
    return starts;
}

TEST(FramePacer, BatteryModeRunsThirtyFramesASecond) {
    EXPECT_DOUBLE_EQ(FramePacer::FrameInterval(30), 1.0 / 30.0);
    EXPECT_DOUBLE_EQ(FramePacer::FrameInterval(60), 1.0 / 60.0);
    EXPECT_EQ(FramePacer::FrameInterval(-1), 0.0);

    // 31 frames have 30 gaps between their starts.
    const std::vector<double> starts = FrameStarts(30, std::vector<double>(31, 0.004));
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 30.0, 1e-9) << "frame " << i;
    }
    EXPECT_NEAR(starts.back(), 1.0, 1e-9) << "thirty intervals in one second";
}

TEST(FramePacer, ALateFrameKeepsTheScheduleAndAStallStartsANewOne) {
    // 60 fps: the second frame runs 10 ms over, the fourth stalls for 100 ms.
    const std::vector<double> starts = FrameStarts(60, {0.005, 0.0267, 0.005, 0.1, 0.005, 0.005});
    const double interval = 1.0 / 60.0;
    // The second frame ends at 43.4 ms, past its slot at 33.3, so there is no wait. The third ends
    // at 48.4 and waits for the slot at 50.
    EXPECT_NEAR(starts[2], interval + 0.0267, 1e-9) << "late: starts at once";
    EXPECT_NEAR(starts[3], 3 * interval, 1e-9) << "and the next is back on the schedule";
    EXPECT_NEAR(starts[4], starts[3] + 0.1, 1e-9) << "after a stall: no catching up";
    // The stall ends at 150 ms, and the next slot is counted from there.
    EXPECT_NEAR(starts[5] - starts[4], interval, 1e-9);
}

TEST(FramePacer, NoTargetRateNeverWaits) {
    const std::vector<double> starts = FrameStarts(0, {0.002, 0.002, 0.002});
    EXPECT_NEAR(starts[2], 0.004, 1e-12);
}

}  // namespace
