#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimeUtil.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

struct Waiter : platform::Component {
    std::vector<int64_t> endedAt;
    platform::Routine Wait(int frames) {
        co_await Brimvale::Utils::TimeUtil::WaitForFrames(frames);
        endedAt.push_back(engine().time().frameCount);
    }
};

TEST(TimeUtil, WaitForFramesEndsAfterExactlyThatManyFrames) {
    testsupport::TestEngine world;
    Waiter& waiter = world.Create().AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Wait(0));
    waiter.StartRoutine(waiter.Wait(3));
    world.Frames(5);
    EXPECT_EQ(waiter.endedAt, (std::vector<int64_t>{0, 3}));
}

}  // namespace
