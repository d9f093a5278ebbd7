/*
 * Checks the Animator, a state machine built from JSON and stepped in quarter-second frames. Build
 * configures a component and attaches it to a new object. Tests then request states or set
 * parameters, run frames and look at the current state, because requests and conditions take
 * effect in a step and not at the call. Several checks depend on the order inside a step: a
 * requested state already advances in the step that takes it up, while a transition fired by a
 * condition leaves its target at the start until the next step. Disabling the object throws the
 * running state away.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/content/ContentError.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::Animator;

// Steps of a quarter second are exact in binary; a state of length 4 moves on by 0.0625 of its
// normalised time per frame.
constexpr double kFrame = 0.25;

// A client-like character: idle and walk loops, a one-off wave that returns to idle, a carry
// layer, and states sped up by the "multiplier" parameter.
constexpr const char* kCharacter = R"({
    "defaultState": "Idle",
    "speedParameter": "multiplier",
    "parameters": [{"name": "multiplier", "type": "Float", "default": 1},
                   {"name": "IsWalking", "type": "Bool"}],
    "states": [
        {"name": "Idle", "length": 2, "loop": true, "transitions": [
            {"to": "Walk", "duration": 0.25, "conditions": [{"bool": "IsWalking", "is": true}]},
            {"to": "Wave", "conditions": [{"trigger": "Greet"}]}]},
        {"name": "Walk", "length": 1, "loop": true, "transitions": [
            {"to": "Idle", "conditions": [{"bool": "IsWalking", "is": false}]}]},
        {"name": "Wave", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Sit", "length": 4}
    ],
    "layers": [{"name": "CarryLayer", "states": [{"name": "Carry", "length": 1, "loop": true}]}]
})";

class AnimatorTest : public ::testing::Test {
protected:
    // The component is configured before it is attached, so it joins the scene with its states in
    // place. The world owns it from then on, and the reference is good only as long as its object
    // lives.
    Animator& Build(const char* text) {
        auto animator = std::make_unique<Animator>();
        const nlohmann::json fields = nlohmann::json::parse(text);
        platform::FieldReader reader(fields, "templates/Client.json: object 'client'");
        animator->Configure(reader);
        // It has to follow Configure, since it reports the fields nobody has read. A misspelt
        // top-level field in a test's own JSON thus fails the test and is not silently ignored.
        reader.FailOnUnreadFields();
        return static_cast<Animator&>(world.Create("client").AddComponent(std::move(animator)));
    }
    void Frames(int count) { world.Frames(count, kFrame); }

    testsupport::TestEngine world;
    platform::AnimationSystem& animation = world.engine().Facility<platform::AnimationSystem>();
};

TEST_F(AnimatorTest, StatesPlayWithNormalisedTimeAndTheSpeedParameter) {
    Animator& animator = Build(kCharacter);
    EXPECT_FALSE(animator.IsStatePlaying("Idle"));  // entered at the first step
    // One step both enters the default state and advances it: 0.25 s of Idle's length 2 is 0.125.
    Frames(1);
    EXPECT_TRUE(animator.IsStatePlaying("Idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.125f);

    animator.Play("Sit");
    EXPECT_TRUE(animator.IsStatePlaying("Idle"));  // requests wait for the next step
    // Sit is taken up and advanced in the first of these frames, so two frames give 0.5 / 4 =
    // 0.125.
    Frames(2);
    EXPECT_TRUE(animator.IsStatePlaying("Sit"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.125f);
    // The character's speedParameter names this value, so time runs twice as fast: two frames add
    // 1 s, a quarter of Sit's length, and 0.125 becomes 0.375.
    animator.SetFloat("multiplier", 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.375f);
    Frames(6);
    // A state that does not loop keeps counting past its end, and keeps playing without an exit.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 1.125f);
    EXPECT_TRUE(animator.IsStatePlaying("Sit"));
    // The second argument is the layer; Sit plays on layer 0 only.
    EXPECT_FALSE(animator.IsStatePlaying("Sit", 1));
}

TEST_F(AnimatorTest, CrossFadesKeepTheOldStateCurrentUntilTheyEnd) {
    Animator& animator = Build(kCharacter);
    Frames(1);
    // The duration is in seconds: the first frame covers half of the 0.5 s fade and the second
    // ends it, which makes Sit the current state.
    animator.CrossFade("Sit", 0.5f);
    Frames(1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_TRUE(animator.IsStatePlaying("Idle"));
    EXPECT_TRUE(animator.GetNextStateInfo().IsName("Sit"));
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.IsStatePlaying("Sit"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.125f);  // it ran while fading

    // Fading to the state that plays starts it over.
    Frames(2);
    // Sit stands at 0.25 here. After one more frame it reads 0.0625, a single step from zero, so
    // the restart is immediate and the old run does not stay current for the length of a fade.
    animator.CrossFade("Sit", 0.5f);
    Frames(1);
    EXPECT_TRUE(animator.IsStatePlaying("Sit"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0625f);

    platform::LogCapture capture;
    // Asking twice for the same unknown state must log one warning, so that a call repeated each
    // frame cannot flood the log.
    animator.CrossFade("Dance", 0.2f);
    animator.CrossFade("Dance", 0.2f);
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "no state 'Dance'"));
}

TEST_F(AnimatorTest, ParametersAndExitTimesDriveTransitions) {
    Animator& animator = Build(kCharacter);
    Frames(1);
    animator.SetBool("IsWalking", true);
    EXPECT_TRUE(animator.GetBool("IsWalking"));
    // This step only starts the 0.25 s fade to Walk; the next one completes it. The way back has
    // no duration, so there a single frame is enough.
    Frames(1);
    EXPECT_TRUE(animator.IsInTransition());
    Frames(1);
    EXPECT_TRUE(animator.IsStatePlaying("Walk"));
    animator.SetBool("IsWalking", false);
    Frames(1);
    EXPECT_TRUE(animator.IsStatePlaying("Idle"));

    // Greet is not among the declared parameters, only in the condition on Idle. GetBool can read
    // a trigger as well, and it is false again once a transition has used it.
    animator.SetTrigger("Greet");
    Frames(1);
    EXPECT_TRUE(animator.IsStatePlaying("Wave"));
    EXPECT_FALSE(animator.GetBool("Greet"));  // used up
    // Wave was entered at the end of the previous step with no time played. Three frames bring it
    // to 0.75, and the fourth reaches exitTime 1 and returns to Idle.
    Frames(3);
    EXPECT_TRUE(animator.IsStatePlaying("Wave"));
    Frames(1);
    EXPECT_TRUE(animator.IsStatePlaying("Idle"));  // the one-off went back by itself
}

TEST_F(AnimatorTest, LayersHaveWeightsAndDisablingStartsAfresh) {
    Animator& animator = Build(kCharacter);
    const int carry = animator.GetLayerIndex("CarryLayer");
    ASSERT_EQ(carry, 1);
    EXPECT_EQ(animator.GetLayerIndex("Missing"), -1);
    // The base layer starts at full weight, an added layer at 0.
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(carry), 0.0f);
    animator.SetLayerWeight(carry, 1.0f);
    animator.SetBool("IsWalking", true);
    animator.SetFloat("multiplier", 3.0f);
    animator.Play("Carry");  // found on the layer that has it
    // The first step enters Idle and begins the fade to Walk, the second ends the fade. Carry runs
    // on its own layer meanwhile and is not disturbed.
    Frames(2);
    EXPECT_TRUE(animator.IsStatePlaying("Carry", carry));
    EXPECT_TRUE(animator.IsStatePlaying("Walk"));

    // Disabling drops the current states and puts weights and parameters back to their starting
    // values; for the multiplier that is the 1 declared in the JSON, not 0.
    animator.gameObject().SetActive(false);
    EXPECT_FALSE(animator.IsStatePlaying("Walk"));
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(carry), 0.0f);
    EXPECT_FALSE(animator.GetBool("IsWalking"));
    EXPECT_FLOAT_EQ(animator.GetFloat("multiplier"), 1.0f);
    Frames(2);  // an inactive animator does not run
    EXPECT_FALSE(animator.IsStatePlaying("Idle"));
    animator.gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(animator.IsStatePlaying("Idle"));
}

// Logs each event with the frame it came in, so a test can tell a late or doubled event from a
// right one. It must sit on the Animator's own object to be reached.
struct EventLog : platform::Component, platform::IAnimationEventReceiver {
    std::vector<std::string> names;
    void OnAnimationEvent(std::string_view name) override {
        names.push_back(std::string(name) + "@" + std::to_string(engine().time().frameCount));
    }
};

TEST_F(AnimatorTest, StateEventsReachTheObjectsReceiversEveryCycle) {
    Animator& animator = Build(R"({"states": [
        {"name": "Idle"},
        {"name": "Throw", "length": 1, "loop": true,
         "events": [{"time": 0, "name": "Begin"}, {"time": 0.5, "name": "Release"}]},
        {"name": "Bow", "length": 0.5, "events": [{"time": 1, "name": "Up"}]}]})");
    EventLog& log = animator.gameObject().AddComponent<EventLog>();
    animator.Play("Throw");
    // The state takes four frames per cycle. Time 0 belongs to the first step, 0.5 is reached in
    // frame 2, the new cycle begins as frame 4 reaches 1, and 0.5 comes round again in frame 6.
    Frames(6);
    EXPECT_EQ(log.names,
              (std::vector<std::string>{"Begin@1", "Release@2", "Begin@4", "Release@6"}));
    log.names.clear();
    animator.Play("Bow");
    // Bow lasts two frames, so its end event falls in frame 8. Two more frames run to show that it
    // does not come again.
    Frames(4);
    EXPECT_EQ(log.names, (std::vector<std::string>{"Up@8"}));  // once: it does not loop
}

TEST_F(AnimatorTest, BrokenStatesFailNamingTheField) {
    struct Case {
        const char* fields;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})",
         "field 'states': states: state 'A' goes to the unknown state 'B'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A' is listed twice"},
        {R"({"states": [{"name": "A", "lenght": 2}]})", "states[0]: unknown field 'lenght'"},
        {R"({"states": [{"name": "A", "length": -1}]})", "a length of 0 or more"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"is": 1}]}]}]})",
         "a condition names a 'bool'"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "field 'defaultState': no state 'B'"},
        {R"({"parameters": [{"name": "x", "type": "Int"}]})", "'Int' is not a parameter type"},
        {R"({"states": [{"name": "A", "events": [{"time": 2, "name": "E"}]}]})",
         "states[0].events[0]: the time is a normalised time from 0 to 1"},
        {R"({"layers": [{"name": "L", "states": {}}]})", "field 'layers': expected an array"},
    };
    for (const Case& c : cases) {
        const nlohmann::json fields = nlohmann::json::parse(c.fields);
        platform::FieldReader reader(fields, "templates/Client.json: object 'client'");
        Animator animator;
        try {
            // Configure alone must find these errors. The misspelt "lenght" sits inside a state
            // and is reported from here, without a call to FailOnUnreadFields.
            animator.Configure(reader);
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const platform::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
