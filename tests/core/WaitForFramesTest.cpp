/*
 * Checks on which of frames 0 to 20 TimeUtil::WaitForFrames is true, with a fresh engine for each
 * count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TimeUtil.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::Utils::TimeUtil;

// The frames of the first 21 on which WaitForFrames(count) is true.
std::vector<int64_t> TrueFrames(testsupport::TestEngine& world, int count) {
    std::vector<int64_t> frames;
    for (int i = 0; i <= 20; ++i) {
        // The check runs before Frame() advances the engine, so frame 0 is covered as well: count
        // 7 gives 0, 7 and 14, and its next hit, 21, lies past the loop.
        if (TimeUtil::WaitForFrames(count)) {
            frames.push_back(world.engine().time().frameCount);
        }
        world.Frame();
    }
    return frames;
}

TEST(TimeUtil, WaitForFramesIsTrueOnEveryCountthFrame) {
    const struct {
        int count;
        std::vector<int64_t> frames;
    } cases[] = {
        {10, {0, 10, 20}},
        {7, {0, 7, 14}},
        {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {0, {0}},
    };
    for (const auto& c : cases) {
        testsupport::TestEngine world;
        EXPECT_EQ(TrueFrames(world, c.count), c.frames) << "count " << c.count;
    }
}

}  // namespace
