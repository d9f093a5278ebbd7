/*
 * Builds objects from JSON templates and checks that their animation components are set up and run
 * as the text describes. The fixture registers the component types, writes templates into a
 * temporary content directory and lets the engine instantiate them by name. One test follows a
 * working object through two seconds of game time, watching signals, effects and clips start and
 * end. The other feeds in timelines with one fault each and expects no object and an error that
 * names the field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ISignalReceiver.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/RegisterAnimationComponents.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

// Stands in for a game component that takes timeline signals. It keeps them in order of arrival,
// so a test sees both a missing signal and one sent twice.
struct Receiver : platform::Component, platform::ISignalReceiver {
    std::vector<std::string> signals;
    void OnSignal(std::string_view signal) override { signals.emplace_back(signal); }
};

class AnimContentTest : public ::testing::Test {
protected:
    // world is built from content's path, so content must stay declared above it. The types are
    // registered here because templates refer to components by name, which has to be known before
    // the first Instantiate.
    AnimContentTest() : world(content.Path()) {
        platform::RegisterAnimationComponents(world.registry());
        world.registry().Register<Receiver>("Receiver");
    }
    void WriteTemplate(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(content.Path() / "templates");
        std::ofstream(content.Path() / "templates" / (name + ".json")) << text;
    }

    testsupport::TempDir content;
    testsupport::TestEngine world;
    platform::AnimationSystem& animation = world.engine().Facility<platform::AnimationSystem>();
};

TEST_F(AnimContentTest, TemplatesDescribeTimelinesEffectsAndAnimations) {
    // Receivers and targets are given by the ids of the children. The smoke track has no target on
    // purpose: it must still be listed, with a null binding.
    WriteTemplate("Cannon", R"({
        "name": "Cannon",
        "components": [
            {"type": "PlayableDirector", "duration": 2, "playOnAwake": true,
             "signalReceivers": ["pivot"],
             "signals": [{"time": 0.5, "receiver": "pivot", "signal": "SetClientAgentPosition"}],
             "bindingTargets": ["barrel"],
             "bindings": [{"track": "agent", "target": "barrel"}, {"track": "smoke"}]},
            {"type": "ParticleSystem", "duration": 1, "loop": false, "startDelay": 0.5},
            {"type": "Animation", "clips": [{"name": "Fire", "length": 1}], "clip": "Fire"},
            {"type": "Animator", "states": [{"name": "Idle", "length": 1, "loop": true}]}
        ],
        "children": [
            {"id": "pivot", "name": "pivot", "components": [{"type": "Receiver"}]},
            {"id": "barrel", "name": "barrel",
             "components": [{"type": "ParticleSystem", "duration": 2, "playOnAwake": false}]}
        ]
    })");
    platform::GameObject* cannon = world.engine().Instantiate("Cannon");
    ASSERT_NE(cannon, nullptr);
    auto* director = cannon->GetComponent<platform::PlayableDirector>();
    auto* particles = cannon->GetComponent<platform::ParticleSystem>();
    auto* clips = cannon->GetComponent<platform::Animation>();
    auto* animator = cannon->GetComponent<platform::Animator>();
    auto* receiver = cannon->transform().Find("pivot")->gameObject().GetComponent<Receiver>();
    platform::GameObject& barrel = cannon->transform().Find("barrel")->gameObject();
    ASSERT_TRUE(director && particles && clips && animator && receiver);

    // No frame has run yet, so whatever plays on awake must have started within Instantiate. The
    // root's particles count as playing even during their start delay of 0.5; the barrel's are
    // told not to start.
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(clips->IsPlaying("Fire"));
    EXPECT_FALSE(barrel.GetComponent<platform::ParticleSystem>()->IsPlaying());
    EXPECT_EQ(director->GetBinding("agent"), &barrel);
    EXPECT_EQ(director->GetBinding("smoke"), nullptr);
    EXPECT_EQ(director->TrackNames(), (std::vector<std::string>{"agent", "smoke"}));

    // Two frames of 0.25 reach 0.5 seconds, exactly the time of the signal, so it has to arrive on
    // that frame and only once.
    world.Frames(2, 0.25);
    EXPECT_EQ(receiver->signals, (std::vector<std::string>{"SetClientAgentPosition"}));
    EXPECT_TRUE(animator->IsStatePlaying("Idle"));
    // Now at 1.5 seconds. The particles end here, 0.5 of delay plus 1 of duration, and the clip of
    // length 1 is over, while the director runs for 2.
    world.Frames(4, 0.25);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_TRUE(director->IsPlaying());
    // Reaches 2.0 seconds, the director's full duration.
    world.Frames(2, 0.25);
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(AnimContentTest, BrokenTimelinesNameTheFieldAndEntry) {
    struct Case {
        const char* director;
        const char* fragment;
    };
    // Each entry is a piece of the director's JSON, placed after its duration. The ids pivot and
    // plain both exist, but only pivot carries a Receiver, so the failures come from the lists and
    // components and not from unknown objects.
    const Case cases[] = {
        {R"("signals": [{"time": 1, "receiver": "pivot", "signal": "Go"}])",
         "field 'signals': signals[0]: receiver 'pivot' is not listed in signalReceivers"},
        {R"("signalReceivers": ["plain"])", "field 'signalReceivers[0]': object 'plain' has no"},
        {R"("signalReceivers": ["pivot"], "signals": [{"time": -1, "receiver": "pivot",
            "signal": "Go"}])",
         "signals[0]: the time must be 0 or more"},
        {R"("bindings": [{"track": "agent", "target": "plain"}])",
         "bindings[0]: target 'plain' is not listed in bindingTargets"},
        {R"("wrapMode": "Forever")", "field 'wrapMode': 'Forever' is not a known value"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Yields Broken0 to Broken4. The engine looks a template up by its file name; the name
        // inside the JSON stays the same in every case.
        const std::string name = "Broken" + std::to_string(index++);  // templates are cached
        WriteTemplate(name, std::string(R"({"name": "Broken", "components": [
            {"type": "PlayableDirector", "duration": 2, )") +
                                c.director + R"(}],
            "children": [{"id": "pivot", "components": [{"type": "Receiver"}]},
                         {"id": "plain"}]})");
        platform::LogCapture capture;
        // A broken template gives null and a logged error instead of an exception, so the capture
        // has to be open before this call.
        EXPECT_EQ(world.engine().Instantiate(name), nullptr) << c.director;
        EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, c.fragment)) << c.director;
    }
}

}  // namespace
