/*
 * Moves a hand-set clock past a progress reporter and compares its whole text output once the
 * reporter has been destroyed.
 */
#include "lab/console/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Brimvale::ProgressLine;

TEST(ProgressLine, QuietAtFirstThenALineEveryFewSecondsAndALastOne) {
    std::ostringstream out;
    double now = 100;
    {
        ProgressLine progress("step 60", 60, "game seconds", out, [&now] { return now; });
        // Counted from 100, the 102.9 step is 2.9 s in and stays quiet, while 103.0 gives the
        // first line. The 105.5 step is 5.5 s in, shown as 6, and 50 of 60 shows as 83%.
        for (const auto& [wall, done] : {std::pair{101.0, 10.0},
                                         {102.9, 20.0},
                                         {103.0, 30.0},
                                         {104.0, 40.0},
                                         {105.5, 50.0},
                                         {106.0, 60.0}}) {
            now = wall;
            progress.Advance(done);
        }
    }
    EXPECT_EQ(out.str(),
              "[progress] step 60: 30 of 60 game seconds (50%) after 3 s\n"
              "[progress] step 60: 50 of 60 game seconds (83%) after 6 s\n"
              "[progress] step 60: 60 of 60 game seconds (100%) after 6 s, done\n");
}

TEST(ProgressLine, WorkThatEndsQuicklyShowsNothing) {
    std::ostringstream out;
    double now = 0;
    {
        ProgressLine progress("frames 9", 9, "frames", out, [&now] { return now; });
        now = 2.9;
        // The work is complete at 2.9 s, just short of the 3 s mark, so even the closing line is
        // withheld.
        progress.Advance(9);
    }
    EXPECT_EQ(out.str(), "");
}

}  // namespace
