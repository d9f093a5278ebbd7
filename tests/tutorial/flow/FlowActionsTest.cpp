/*
 * Plays flow actions in small scenes written as JSON and checks them frame by frame. Build wraps a
 * test's objects in a root with the controller, and Get fetches a component by its path of names;
 * the ids in the JSON serve only for references between objects. After Play, the tests step the
 * world and look at routine handles, positions, alpha values or the journal. NoteAction writes
 * that journal through a pointer which the fixture aims at its own list for the length of a test.
 */
#include <gtest/gtest.h>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/flow/DragonActions.h"
#include "tutorial/flow/FadeActions.h"
#include "tutorial/flow/FlowActionsSequencer.h"
#include "tutorial/flow/SlideActions.h"
#include "ui/ViewTestWorld.h"

namespace {

using TesselModules::FlowActions::BaseFlowAction;
using TesselModules::FlowActions::FlowActionsSequencer;

// The registry creates the actions from JSON, so a test cannot hand them its list directly; they
// find it here. It must be set before any NoteAction runs.
std::vector<std::string>* journal = nullptr;

// An entry that notes each of its runs and the frame it ran in, and ends at once.
class NoteAction final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override { fields.Field("label", label); }
    platform::Routine GetActionEnumerator() override {
        journal->push_back(label + "@" + std::to_string(engine().time().frameCount));
        co_return;
    }
    // Keeps the normal reset and counts it, so a test can see that a sequencer prepared its
    // entries before running them.
    void ResetAction() override {
        BaseFlowAction::ResetAction();
        ++resets;
    }
    std::string label;
    int resets = 0;
};

class FlowActionsTest : public ::testing::Test {
protected:
    FlowActionsTest() {
        journal = &notes;
        // Must come before Build, or the type name in the JSON would be unknown.
        world.test.registry().Register<NoteAction>("NoteAction");
    }
    ~FlowActionsTest() override { journal = nullptr; }

    // Takes the children as JSON objects separated by commas, without the surrounding brackets.
    // One frame has already passed when the root is returned, so tests read their starting frame
    // afterwards.
    platform::GameObject& Build(const std::string& children) {
        platform::GameObject& root =
            world.Build(R"({"name": "Root", "components": [{"type": "FlowActionsController"}],
          "children": [)" +
                        children + "]}");
        world.Frames(1);
        return root;
    }
    template <class T>
    T& Get(platform::GameObject& root, const std::string& path) {
        // The object at the path must carry a T, because the pointer is dereferenced directly.
        return *world.At(root, path).GetComponent<T>();
    }

    testsupport::ViewTestWorld world;
    std::vector<std::string> notes;
};

TEST_F(FlowActionsTest, EveryEntryOfASequencerTakesAFrameAndEmptyEntriesAreSkipped) {
    platform::GameObject& root = Build(R"(
      {"name": "Seq", "components": [{"type": "FlowActionsSequencer", "actions": ["a", "", "b"]}]},
      {"id": "a", "name": "A", "components": [{"type": "NoteAction", "label": "a"}]},
      {"id": "b", "name": "B", "components": [{"type": "NoteAction", "label": "b"}]})");
    auto& sequencer = Get<FlowActionsSequencer>(root, "Root/Seq");
    // Read before Play, since the first entry already runs inside that call, in this same frame.
    const int64_t start = world.frame();
    sequencer.Play();
    EXPECT_TRUE(sequencer.RoutineHandle().IsRunning());
    world.Frames(5);
    // The empty entry between the two costs no frame: if it did, "b" would be noted at start + 2.
    EXPECT_EQ(notes, (std::vector<std::string>{"a@" + std::to_string(start),
                                               "b@" + std::to_string(start + 1)}));
    EXPECT_FALSE(sequencer.RoutineHandle().IsRunning());
    // Entries run inside the sequencer, not through their own Play.
    EXPECT_FALSE(Get<NoteAction>(root, "Root/A").RoutineHandle().IsValid());
}

TEST_F(FlowActionsTest, ASequencerOfEmptyEntriesWaitsOneFrameAndEnds) {
    platform::GameObject& root = Build(
        R"({"name": "Seq", "components": [{"type": "FlowActionsSequencer", "actions": ["", ""]}]})");
    auto& sequencer = Get<FlowActionsSequencer>(root, "Root/Seq");
    sequencer.Play();
    // There is nothing to run, yet the sequencer does not end inside Play; whoever waits for it
    // sees it running until the next frame.
    EXPECT_TRUE(sequencer.RoutineHandle().IsRunning());
    world.Frames(1);
    EXPECT_FALSE(sequencer.RoutineHandle().IsRunning());
}

TEST_F(FlowActionsTest, ALoopingSequencerStartsItsNextRunInTheLastStepAndResetStopsIt) {
    platform::GameObject& root = Build(R"(
      {"name": "Seq", "components": [{"type": "FlowActionsSequencer", "actions": ["a"], "loop": true}]},
      {"id": "a", "name": "A", "components": [{"type": "NoteAction", "label": "a"}]})");
    auto& sequencer = Get<FlowActionsSequencer>(root, "Root/Seq");
    sequencer.Play();
    world.Frames(6);
    // A run per frame: the entry's frame, and the next run starts inside its last step.
    EXPECT_EQ(notes.size(), 7u);
    // Only a lower bound, because the counter starts with the component and would include resets
    // made before Play.
    EXPECT_GE(Get<NoteAction>(root, "Root/A").resets, 7);  // each run resets its entries first
    sequencer.ResetAction();
    // Counted after the reset, so one further run in the next 5 frames would show.
    const size_t runs = notes.size();
    world.Frames(5);
    EXPECT_EQ(notes.size(), runs);
    EXPECT_FALSE(sequencer.RoutineHandle().IsRunning());
}

TEST_F(FlowActionsTest, ALoopingSequencerWithNothingToRunDoesNotSpinWithinAFrame) {
    platform::GameObject& root = Build(
        R"({"name": "Seq", "components": [{"type": "FlowActionsSequencer", "actions": [""], "loop": true}]})");
    auto& sequencer = Get<FlowActionsSequencer>(root, "Root/Seq");
    sequencer.Play();  // would recurse without end if it restarted at once
    world.Frames(3);
    // Still running after 3 frames: the loop goes on, but spends a frame on each empty round.
    EXPECT_TRUE(sequencer.RoutineHandle().IsRunning());
    sequencer.ResetAction();
    world.Frames(2);
    EXPECT_FALSE(sequencer.RoutineHandle().IsRunning());
}

TEST_F(FlowActionsTest, PlayingARunningFadeAgainCompletesTheOldFadeAndStartsOverFromTheReset) {
    platform::GameObject& root = Build(R"(
      {"id": "group", "name": "Group", "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0.3}]},
      {"name": "Fade", "components": [{"type": "DoFadeInCanvasGroup", "target": "group", "duration": 1, "ease": "Linear"}]})");
    auto& fade = Get<TesselModules::FlowActions::DoFadeInCanvasGroup>(root, "Root/Fade");
    // The scene sets the alpha to 0.3, which is neither end of the fade, so the 0 seen after Play
    // can only come from the reset.
    auto& group = Get<platform::ui::CanvasGroup>(root, "Root/Group");
    fade.Play();
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);  // reset to the start of a fade in
    world.Seconds(0.5);
    // Half of a linear fade of one second. The tolerance equals 0.05 s of this fade, which leaves
    // room for where the frames fall.
    EXPECT_NEAR(group.alpha(), 0.5f, 0.05f);
    // Copied before the second Play, after which the action returns the handle of its new run.
    const platform::RoutineHandle first = fade.RoutineHandle();
    fade.Play();
    EXPECT_FALSE(first.IsRunning());
    // Completing the old fade leads to full alpha, so 0 here shows that the reset came after it
    // and that the old fade no longer writes.
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    world.Seconds(0.5);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(fade.RoutineHandle().IsRunning());  // waits for the fade to complete
    // Together with the 0.5 s before, this is 1.1 s since the restart, just past the duration of 1
    // s.
    world.Seconds(0.6);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_FALSE(fade.RoutineHandle().IsRunning());
}

TEST_F(FlowActionsTest, ShowPartsSlideInFromOffScreenOneAfterAnotherAndHiddenPartsStay) {
    platform::GameObject& root = Build(R"(
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "panel", "name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [10, 20]}]},
        {"id": "hidden", "name": "Hidden", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [5, 5]}]}]},
      {"name": "Show", "components": [{"type": "DoShowUI", "targetRect": "panel", "actions": ["part", "hiddenPart"]}]},
      {"id": "part", "name": "Part", "components": [{"type": "DoShowPartialUI", "targetRect": "panel", "duration": 0.3}]},
      {"id": "hiddenPart", "name": "HiddenPart", "components": [{"type": "DoShowPartialUI", "targetRect": "hidden"}]},
      {"name": "Hide", "components": [{"type": "DoHideUI", "targetRect": "panel"}]})");
    auto& panel = Get<platform::ui::RectTransform>(root, "Root/Canvas/Panel");
    auto& part = Get<TesselModules::FlowActions::DoShowPartialUI>(root, "Root/Part");
    // Both ends of the slide are known before anything plays. The target is the position the panel
    // has in the scene, and the start lies 1080 to its left: 10 - 1080 = -1070, at the same
    // height.
    EXPECT_EQ(part.toValue(), glm::vec2(10, 20));
    EXPECT_EQ(part.fromValue(), glm::vec2(10 - 1080, 20));
    Get<TesselModules::FlowActions::DoShowUI>(root, "Root/Show").Play();
    // Play moves the panel to its start at once, so it is not seen at its target before it slides
    // in.
    EXPECT_EQ(panel.anchoredPosition(), part.fromValue());
    // Longer than the part's duration of 0.3 s, so the slide has ended.
    world.Seconds(0.5);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(10, 20));
    // The second part is played as well, but its target is inactive and must keep the position
    // from the scene.
    EXPECT_EQ(Get<platform::ui::RectTransform>(root, "Root/Canvas/Hidden").anchoredPosition(),
              glm::vec2(5, 5));
    // The hide slides 1200 to the left and then calls back.
    bool done = false;
    auto& hide = Get<TesselModules::FlowActions::DoHideUI>(root, "Root/Hide");
    hide.SetCompletionCallback([&done] { done = true; });
    hide.Play();
    // The two steps of 0.1 s bracket the end: the callback must not have come after the first, and
    // must have come after the second.
    world.Seconds(0.1);
    EXPECT_FALSE(done);
    world.Seconds(0.1);
    EXPECT_TRUE(done);
    // Measured from the resting position: 10 - 1200 = -1190.
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(10 - 1200, 20));
}

TEST_F(FlowActionsTest, TheDragonFliesItsOwnCurveToTheEndAndBanksIntoTurns) {
    using TesselModules::FlowActions::DoFlyDragonAlongPath;
    // The two curves run in opposite directions along z, so picking the one with the wrong type
    // would send the body to negative z instead of towards 10.
    platform::GameObject& root = Build(R"(
      {"name": "Dragon", "children": [
        {"id": "body", "name": "Body"},
        {"name": "Out", "components": [{"type": "CurvePathComponent", "points": [[0, 0, 0], [0, 0, -10]]},
                                       {"type": "DragonPath", "pathType": "Outcoming"}]},
        {"name": "In", "components": [{"type": "CurvePathComponent", "points": [[0, 0, 0], [0, 0, 10]]},
                                      {"type": "DragonPath", "pathType": "Incoming"}]},
        {"name": "Fly", "components": [{"type": "DoFlyDragonAlongPath", "dragonTransform": "body",
                                        "flySpeed": 10, "pathType": "Incoming"}]}]})");
    auto& fly = Get<DoFlyDragonAlongPath>(root, "Root/Dragon/Fly");
    const platform::Transform& body = world.At(root, "Root/Dragon/Body").transform();
    fly.Play();
    world.Seconds(0.5);
    // At 10 units a second, 0.5 s gives 5. With frames of 1/30 s the two waiting frames take off
    // about 0.67, leaving 4.33, inside the accepted 3.25 to 4.75.
    EXPECT_NEAR(body.position().z, 4.0f, 0.75f);  // two frames' wait, then 10 units a second
    EXPECT_TRUE(fly.RoutineHandle().IsRunning());
    // After 1.2 s the flight could have covered 12 units less the wait, more than the curve's
    // length of 10, so it must have ended.
    world.Seconds(0.7);
    EXPECT_FALSE(fly.RoutineHandle().IsRunning());
    EXPECT_GT(body.position().z, 9.5f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-4f);

    // Without a curve of its type beside it the flight ends, so the delivery goes on.
    platform::GameObject& alone = world.Build(R"({"name": "Alone", "children": [
      {"name": "Lost", "components": [{"type": "DoFlyDragonAlongPath", "pathType": "Incoming"}]}]})");
    auto& lost = Get<DoFlyDragonAlongPath>(alone, "Alone/Lost");
    lost.Play();
    // A few frames are enough, since the flight has no curve to follow and should not wait for
    // one.
    world.Frames(3);
    EXPECT_FALSE(lost.RoutineHandle().IsRunning());

    // A direction that follows straight ahead along +z, and the bank expected for it in degrees.
    struct Turn {
        glm::vec3 next;
        float bank;
    };
    // Going straight on needs no bank. A right-angle turn towards +x gives -90 and one towards -x
    // gives 90, so the sign tells the side of the turn.
    for (const Turn& turn : {Turn{{0, 0, 1}, 0}, Turn{{1, 0, 0}, -90}, Turn{{-1, 0, 0}, 90}}) {
        EXPECT_NEAR(DoFlyDragonAlongPath::BankAngle({0, 0, 1}, turn.next), turn.bank, 1e-3f);
    }
}

}  // namespace
