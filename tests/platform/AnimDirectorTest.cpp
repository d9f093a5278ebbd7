/*
 * Steps an engine by hand in frames of a quarter second to check a PlayableDirector's playhead,
 * its signals and its track bindings. Signals are addressed to a GameObject, and Recorder
 * components on it log what they hear and can move the playhead from inside the callback. The log
 * holds exact times and frame numbers, so the number of frames run before each check is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ISignalReceiver.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::DirectorWrapMode;
using platform::PlayableDirector;

// A binary fraction, so summed frame times stay exact and the playhead can be compared for
// equality.
constexpr double kFrame = 0.25;

// Notes each signal with the playhead and the frame it came in.
struct Recorder : platform::Component, platform::ISignalReceiver {
    PlayableDirector* director = nullptr;
    std::vector<std::string> trace;
    // Negative leaves the playhead alone; 0 is a valid target.
    double rewindTo = -1.0;
    void OnSignal(std::string_view signal) override {
        // Logged before any rewind, so the entry keeps the signal's own time. Four characters give
        // two decimals while the time is below 10: 2.2 becomes "2.20". The director must be set
        // before the first signal arrives.
        trace.push_back(std::string(signal) + "@" + std::to_string(director->time()).substr(0, 4) +
                        "/" + std::to_string(engine().time().frameCount));
        if (signal == "Rewind" && rewindTo >= 0.0) {
            director->SetTime(rewindTo);
        }
    }
};

class AnimDirectorTest : public ::testing::Test {
protected:
    void Frames(int count) { world.Frames(count, kFrame); }

    testsupport::TestEngine world;
    platform::AnimationSystem& animation = world.engine().Facility<platform::AnimationSystem>();
    PlayableDirector& director = world.Create("timeline").AddComponent<PlayableDirector>();
    Recorder& recorder = world.Create("receiver").AddComponent<Recorder>();
};

TEST_F(AnimDirectorTest, SignalsArriveAtTheirTimesAtTwiceTheSpeed) {
    recorder.director = &director;
    director.SetDuration(3.0);
    for (const auto& [time, name] :
         {std::pair{0.0, "Start"}, {1.0, "One"}, {2.2, "Two"}, {3.0, "End"}}) {
        director.AddSignal(time, recorder.gameObject(), name);
    }
    director.SetSpeed(2.0);
    director.Play();
    EXPECT_TRUE(director.IsPlaying());
    // At double speed a frame covers 0.5 s, so five frames reach 2.5. "Two" at 2.2 falls inside
    // the fifth frame, and its receiver sees 2.20 rather than the frame's end.
    Frames(5);
    EXPECT_TRUE(director.IsPlaying());
    EXPECT_DOUBLE_EQ(director.time(), 2.5);
    Frames(1);
    EXPECT_FALSE(director.IsPlaying());  // the end stops it and rewinds
    EXPECT_DOUBLE_EQ(director.time(), 0.0);
    EXPECT_EQ(recorder.trace,
              (std::vector<std::string>{"Start@0.00/1", "One@1.00/2", "Two@2.20/5", "End@3.00/6"}));
}

TEST_F(AnimDirectorTest, ReceiversCanLoopAStretchAndDisabledOnesHearNothing) {
    recorder.director = &director;
    recorder.rewindTo = 0.5;
    director.SetDuration(2.0);
    director.AddSignal(1.0, recorder.gameObject(), "Rewind");
    // It shares the object the signal is addressed to, so only its disabled state keeps it from
    // hearing "Rewind".
    Recorder& silent = recorder.gameObject().AddComponent<Recorder>();
    silent.director = &director;
    silent.SetEnabled(false);
    director.Play();
    Frames(12);
    EXPECT_TRUE(director.IsPlaying());
    // At frame 4 the playhead first reaches 1 and goes back to 0.5: from then on every 0.5 s.
    EXPECT_EQ(recorder.trace.size(), 5u);
    EXPECT_TRUE(silent.trace.empty());

    director.Pause();
    Frames(2);
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(recorder.trace.size(), 5u);
    director.Stop();
    director.SetWrapMode(DirectorWrapMode::Hold);
    // With the rewind still on, the signal at 1 would send the playhead back and it would not get
    // to the end at 2.
    recorder.rewindTo = -1.0;
    director.Play();
    Frames(10);
    EXPECT_TRUE(director.IsPlaying());  // holding its last frame
    EXPECT_DOUBLE_EQ(director.time(), 2.0);
}

TEST_F(AnimDirectorTest, AgentTracksCanBeRebound) {
    platform::GameObject& stage = world.Create("stage");
    director.AddTrack("agent animation", &stage);
    director.AddTrack("cannon", &stage);
    platform::GameObject& client = world.Create("client");
    // The result counts the tracks rebound: "cannon" keeps the stage.
    EXPECT_EQ(director.BindAgentTracks(&client), 1);
    EXPECT_EQ(director.GetBinding("agent animation"), &client);
    EXPECT_EQ(director.GetBinding("cannon"), &stage);
    EXPECT_FALSE(director.SetBinding("missing", &client));
    EXPECT_EQ(director.GetBinding("missing"), nullptr);

    world.engine().Destroy(client);
    Frames(1);
    EXPECT_EQ(director.GetBinding("agent animation"), nullptr);  // never a dangling object
}

}  // namespace
