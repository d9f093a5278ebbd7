/*
 * Checks the Animation component, which plays named clips one at a time on an engine stepped in
 * quarter-second frames. Where a clip's time rests depends on how it ended: running out or jumping
 * to the end keeps the last frame, while being replaced or disabled rewinds to 0.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::Animation;

class AnimationTest : public ::testing::Test {
protected:
    void Frames(int count) { world.Frames(count, 0.25); }

    testsupport::TestEngine world;
    platform::AnimationSystem& animation = world.engine().Facility<platform::AnimationSystem>();
    Animation& clips = world.Create("lever").AddComponent<Animation>();
};

TEST_F(AnimationTest, ClipsPlayOneAtATimeAndStopAtTheirEnd) {
    clips.AddClip("Pull", 1.0f);
    clips.AddClip("Idle", 0.5f, true);
    EXPECT_TRUE(clips.Play("Idle"));
    // 0.75 s on a clip of 0.5 s: a looping clip's time goes on counting and is not wrapped.
    Frames(3);
    EXPECT_TRUE(clips.IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(clips.time("Idle"), 0.75f);

    EXPECT_TRUE(clips.Play("Pull"));
    EXPECT_FALSE(clips.IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(clips.time("Idle"), 0.0f);  // stopping rewinds
    Frames(2);
    // Play succeeds without restarting, so the 0.5 s already played still counts and two more
    // frames finish the clip.
    EXPECT_TRUE(clips.Play("Pull"));  // playing already: it goes on
    EXPECT_FLOAT_EQ(clips.normalizedTime("Pull"), 0.5f);
    Frames(2);
    EXPECT_FALSE(clips.IsPlaying("Pull"));
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_FLOAT_EQ(clips.normalizedTime("Pull"), 1.0f);  // rests on its last frame

    EXPECT_TRUE(clips.Play("Pull"));  // a finished clip starts over
    Frames(1);
    EXPECT_FLOAT_EQ(clips.time("Pull"), 0.25f);
    clips.Stop();
    EXPECT_FALSE(clips.isPlaying());

    // The capture starts just before the call, so the warning found must come from the unknown
    // name.
    platform::LogCapture capture;
    EXPECT_FALSE(clips.Play("Missing"));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "has no clip 'Missing'"));
}

TEST_F(AnimationTest, JumpToEndPosesTheLastFrameAndStops) {
    clips.AddClip("Open", 2.0f);
    clips.Play("Open");
    Frames(1);
    // Jumps from 0.25 s to the full 2 s. The frames that follow must not move it, since the clip
    // no longer runs.
    clips.JumpToEnd("Open");
    EXPECT_FALSE(clips.IsPlaying("Open"));
    EXPECT_FLOAT_EQ(clips.normalizedTime("Open"), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(clips.time("Open"), 2.0f);
}

TEST_F(AnimationTest, AnInactivePlayerDoesNotRunAndStopsOnDisable) {
    clips.AddClip("Spin", 1.0f, true);
    clips.Play("Spin");
    Frames(1);
    clips.gameObject().SetActive(false);
    EXPECT_FALSE(clips.isPlaying());
    // The clip loops, so it could not have ended by itself: deactivation stopped and rewound it.
    Frames(2);
    EXPECT_FLOAT_EQ(clips.time("Spin"), 0.0f);
}

}  // namespace
