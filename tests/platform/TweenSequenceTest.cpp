/*
 * Checks how sequences place tweens, pauses and callbacks on one timeline, and how they loop, end
 * and are killed. The fixture steps an engine by a fixed frame length, and the tests compare the
 * moved Transform with the position due at that time. Callbacks are traced with the frame number
 * they ran in. A sequence takes over the tweens added to it, and its content is fixed once it has
 * started.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestEngine.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Sequence;
using platform::Tween;

// A quarter second is exact in binary, so frame times add up to 0.5 and 1 without rounding and
// land right on the item boundaries.
constexpr double kFrame = 0.25;

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class TweenSequenceTest : public ::testing::Test {
protected:
    void Frames(int count) { world.Frames(count, kFrame); }
    void Note(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(world.engine().time().frameCount));
    }
    // With a linear ease, half the time means half the distance, which keeps the expected
    // positions easy to work out.
    Tween Linear(Tween tween) { return tween.SetEase(Ease::Linear); }

    // world comes first because tweens and mover are initialised from it.
    testsupport::TestEngine world;
    platform::TweenSystem& tweens = world.engine().Facility<platform::TweenSystem>();
    platform::Transform& mover = world.Create("mover").transform();
    std::vector<std::string> trace;
};

TEST_F(TweenSequenceTest, ItemsPlayInTimelineOrder) {
    Sequence sequence = tweens.CreateSequence();
    // The timeline runs: first move 0 to 0.5, scale 0 to 1, callback at 1, pause to 1.5, second
    // move 1.5 to 2. The inserted callback sits at 0.25 whatever was appended before it.
    sequence.Append(Linear(tweens.Move(mover, {2, 0, 0}, 0.5f)))
        .Join(Linear(tweens.Scale(mover, glm::vec3(3.0f), 1.0f)))
        .AppendCallback([this] { Note("moved"); })
        .AppendInterval(0.5f)
        .Append(Linear(tweens.Move(mover, {2, 0, 4}, 0.5f)))
        .InsertCallback(0.25f, [this] { Note("quarter"); });
    sequence.OnComplete([this] { Note("done"); });
    // Append goes after everything so far: the callback and interval follow the longer scale.
    Frames(2);
    EXPECT_TRUE(Near(mover.position(), {2, 0, 0}));
    EXPECT_TRUE(Near(mover.localScale(), glm::vec3(2.0f)));
    Frames(3);
    EXPECT_TRUE(Near(mover.localScale(), glm::vec3(3.0f)));
    EXPECT_TRUE(Near(mover.position(), {2, 0, 0}));
    // This reaches 1.75 seconds, halfway through the second move; one more frame ends the sequence
    // at 2 seconds, which is frame 8.
    Frames(2);
    EXPECT_TRUE(Near(mover.position(), {2, 0, 2}));
    Frames(1);
    EXPECT_TRUE(Near(mover.position(), {2, 0, 4}));
    EXPECT_EQ(trace, (std::vector<std::string>{"quarter@1", "moved@4", "done@8"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.tweenCount(), 0);
    EXPECT_EQ(tweens.sequenceCount(), 0);
}

TEST_F(TweenSequenceTest, LoopingSequencesRewindOrPlayBackwards) {
    // Restart: every loop starts from the captured start and runs its callbacks again.
    Sequence restart = tweens.CreateSequence();
    restart.AppendCallback([this] { Note("start"); })
        .Append(Linear(tweens.MoveY(mover, 1.0f, 0.5f)))
        .Append(Linear(tweens.MoveY(mover, 3.0f, 0.5f)));
    restart.SetLoops(2, LoopType::Restart);
    Frames(1);
    EXPECT_NEAR(mover.position().y, 0.5f, 1e-4f);
    // At exactly 1 second the second loop has already begun, so y shows 0 and not the 3 that ended
    // the first loop, and the callback runs again in frame 4.
    Frames(3);
    EXPECT_NEAR(mover.position().y, 0.0f, 1e-4f);  // the second loop begins at the start
    Frames(3);
    EXPECT_NEAR(mover.position().y, 2.0f, 1e-4f);
    // The last loop has no successor, so it rests on its end value.
    Frames(1);
    EXPECT_NEAR(mover.position().y, 3.0f, 1e-4f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start@1", "start@4"}));

    platform::Transform& other = world.Create("other").transform();
    Sequence yoyo = tweens.CreateSequence();
    yoyo.Append(Linear(tweens.Move(other, {1, 0, 0}, 0.5f)))
        .Append(Linear(tweens.Move(other, {1, 0, 1}, 0.5f)));
    yoyo.SetLoops(2, LoopType::Yoyo);
    // At 1.25 seconds the backward pass is 0.25 in, which matches 0.75 of the forward one: halfway
    // through the second move.
    Frames(5);
    EXPECT_TRUE(Near(other.position(), {1, 0, 0.5f}));
    Frames(3);
    EXPECT_TRUE(Near(other.position(), {0, 0, 0}));
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenSequenceTest, AnEndlessLoopRunsUntilKilledAndTakesItsTweensAlong) {
    // Fall, jump back up, settle: the shape of a ride that loops while a service lasts.
    Sequence ride = tweens.CreateSequence();
    ride.Append(Linear(tweens.Move(mover, {0, -2, 0}, 0.5f)))
        .Append(Linear(tweens.Jump(mover, {0, 2, 0}, 0.5f, 1, 0.0f)))
        .Append(Linear(tweens.Move(mover, {0, 0, 0}, 0.5f)));
    // A count of -1 loops without end; the 42 frames below cover ten and a half loops of one
    // second.
    ride.SetLoops(-1).SetEase(Ease::Linear);
    EXPECT_EQ(tweens.tweenCount(), 3);
    Frames(2);
    EXPECT_TRUE(Near(mover.position(), {0, 2, 0}));  // the instant jump follows the fall
    Frames(40);
    EXPECT_TRUE(ride.IsPlaying());

    platform::LogCapture capture;
    Tween nested = tweens.Move(mover, {5, 5, 5}, 1.0f);
    Sequence late = tweens.CreateSequence();
    late.Append(nested);
    // A tween inside a sequence refuses to be killed on its own: it warns and stays active.
    nested.Kill();
    EXPECT_TRUE(nested.IsActive());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "controlled through its sequence"));
    // One frame starts the sequence, after which Append is refused with a warning.
    Frames(1);
    late.Append(tweens.Move(mover, {1, 1, 1}, 1.0f));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "cannot change once it has started"));

    ride.Kill();
    late.Kill();
    // KillAll also covers the tween that was offered to the started sequence, so both counts can
    // reach zero.
    tweens.KillAll();
    Frames(1);
    EXPECT_EQ(tweens.tweenCount(), 0);
    EXPECT_EQ(tweens.sequenceCount(), 0);
}

}  // namespace
