// Behaviour actions as routines: the synchronous first step, sequencing, parallel starts, the
// end of everything a deactivated client ran, conditions and the model hand-over.

#include <gtest/gtest.h>

#include "agents/ActionSequencer.h"
#include "agents/AgentsTestWorld.h"
#include "agents/InvokeExtraActionsOnNewModel.h"
#include "agents/NewModelExtraActions.h"
#include "agents/ProgressableTimeCondition.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

using Modules::Tessel::ActionSequencer;
using Strings = std::vector<std::string>;

// StartAction runs the routine up to its first wait before it returns: the payment and "pay start"
// are there at once, and "pay end" needs a frame.
TEST_F(AgentsTest, StartingAnActionRunsItsFirstStepBeforeReturning) {
    LoadLevel();
    ClientAgent& client = AddClient({0, 0, -5});
    RecordingAction& pay = AddAction("pay");
    int paid = 0;
    pay.work = [&paid](ClientAgent&) { ++paid; };
    const platform::RoutineHandle handle = BehaviourAction::StartAction(client, &pay);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(log_, Strings{"pay start"});
    EXPECT_TRUE(handle.IsRunning());
    world().Frame();
    EXPECT_EQ(log_, (Strings{"pay start", "pay end"}));
    EXPECT_FALSE(handle.IsRunning());

    // The base action is a one-frame no-op; a missing one starts nothing.
    auto& plain = world().Create("plain").AddComponent<BehaviourAction>();
    const platform::RoutineHandle noop = BehaviourAction::StartAction(client, &plain);
    EXPECT_TRUE(noop.IsRunning());
    world().Frame();
    EXPECT_FALSE(noop.IsRunning());
    // A null action gives a handle that is not even valid, unlike the no-op above, whose handle is
    // valid and merely finishes.
    EXPECT_FALSE(BehaviourAction::StartAction(client, nullptr).IsValid());
}

// The number given to AddAction is how many frames the action lasts. A finished child lets the
// next one start in the same frame, and each sequencer adds one closing frame of its own: 1 + 2 +
// 1 for a, b and c, plus one for inner and one for outer, makes 6 frames.
TEST_F(AgentsTest, ASequencerRunsItsActionsOneAfterAnotherAndEndsAFrameAfterTheLast) {
    LoadLevel();
    ClientAgent& client = AddClient({0, 0, -5});
    RecordingAction& a = AddAction("a", 1);
    RecordingAction& b = AddAction("b", 2);
    RecordingAction& c = AddAction("c", 1);
    auto& inner = world().Create("inner").AddComponent<ActionSequencer>();
    inner.SetSequence({&b, &c});
    auto& outer = world().Create("outer").AddComponent<ActionSequencer>();
    outer.SetSequence({&a, &inner});

    const platform::RoutineHandle handle = BehaviourAction::StartAction(client, &outer);
    const std::vector<Strings> expected = {
        {"a start"},
        {"a start", "a end", "b start"},
        {"a start", "a end", "b start"},
        {"a start", "a end", "b start", "b end", "c start"},
        {"a start", "a end", "b start", "b end", "c start", "c end"},  // inner's last frame
        {"a start", "a end", "b start", "b end", "c start", "c end"},  // outer's last frame
    };
    // Entry n is the log after n frames, so entry 0 shows what StartAction did by itself. The
    // handle must still run at every entry, the two closing frames included, where the log no
    // longer changes.
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        EXPECT_EQ(log_, expected[frame]) << "frame " << frame;
        EXPECT_TRUE(handle.IsRunning()) << "frame " << frame;
        world().Frame();
    }
    EXPECT_FALSE(handle.IsRunning()) << "outer ends one frame after inner";

    auto& empty = world().Create("empty").AddComponent<ActionSequencer>();
    const platform::RoutineHandle none = BehaviourAction::StartAction(client, &empty);
    EXPECT_TRUE(none.IsRunning());
    world().Frame();
    EXPECT_FALSE(none.IsRunning()) << "an empty sequence takes one frame";
}

// Actions are shared objects, so the progress of a run must belong to the routine and not to the
// action: here `wait` stands twice in one sequence that runs for two clients at once.
TEST_F(AgentsTest, OneActionRunsForManyClientsAndDiesWithTheClientsObject) {
    LoadLevel();
    ClientAgent& first = AddClient({-2, 0, -5});
    ClientAgent& second = AddClient({2, 0, -5});
    RecordingAction& wait = AddAction("wait", 3);
    auto& sequence = world().Create("sequence").AddComponent<ActionSequencer>();
    sequence.SetSequence({&wait, &wait});

    const platform::RoutineHandle a = BehaviourAction::StartAction(first, &sequence);
    const platform::RoutineHandle b = BehaviourAction::StartAction(second, &sequence);
    EXPECT_EQ(log_, (Strings{"wait start", "wait start"}));
    // Both first waits end in the third frame, and each client goes straight on to its second wait
    // before the other client's turn, hence end, start, end, start.
    world().Frames(3);
    EXPECT_EQ(log_, (Strings{"wait start", "wait start", "wait end", "wait start", "wait end",
                             "wait start"}));

    // Routines run on the client's object, so deactivating it ends them, although the action and
    // the sequence sit on other objects that stay active.
    first.gameObject().SetActive(false);
    EXPECT_FALSE(a.IsRunning()) << "the sequence and its running child end with the client";
    log_.clear();
    // The second client's second wait began in frame 3, so it ends in frame 6 and the sequence
    // closes in frame 7. Five more frames reach frame 8, enough to see both.
    world().Frames(5);
    EXPECT_EQ(log_, (Strings{"wait end"})) << "only the second client's action goes on";
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(AgentsTest, TheTimeConditionNeedsAServiceStrictlyLongerThanItsMinimum) {
    LoadLevel();  // a service takes 2 s at processing level 1
    auto& condition = world().Create("condition").AddComponent<ProgressableTimeCondition>();
    EXPECT_FALSE(condition.IsTrue()) << "no spot";
    condition.SetProgressableObjective(&Spot(0));
    // Only 1.9 is below the 2 s service. The 2.0 case pins the strict comparison: an equal time
    // does not count as longer.
    for (const auto& [minimum, expected] : {std::pair{1.9f, true}, {2.0f, false}, {2.5f, false}}) {
        condition.SetMinimumTime(minimum);
        EXPECT_EQ(condition.IsTrue(), expected) << minimum;
    }
}

// Follows a client whose spot is replaced during its service: the old spot finishes the service,
// while the new one is given the client and runs the extra actions. `old` keeps referring to the
// first model's spot throughout.
TEST_F(AgentsTest, AModelSwapHandsTheServedClientToTheNewSpotOnce) {
    auto& registry = LoadLevel();
    ProgressableObjective& old = Spot(0);
    auto* invoker = old.gameObject().GetComponent<InvokeExtraActionsOnNewModel>();
    ASSERT_NE(invoker, nullptr);
    ClientAgent& client = AddClient(old.GetQueuePosition(0));
    client.SetProgressableObjective(&old, false);
    world().Frame();  // joins the queue
    old.SetCurrentAgent(client);
    ASSERT_TRUE(old.IsProgressing(client));

    registry.UpgradeProfitsLevel(&Entrance());  // another section
    registry.UpgradeProfitsLevel(&Stands());    // level 2: the same model
    EXPECT_FALSE(invoker->IsInvoked());
    // The swap has to come while the client is being served, which the ASSERT above makes sure of;
    // with a free spot there would be no client to hand over.
    registry.UpgradeProfitsLevel(&Stands());  // level 3: the next model
    EXPECT_TRUE(invoker->IsInvoked());
    EXPECT_TRUE(old.IsMarkedUnused());
    ASSERT_EQ(Stands().PreviousModelProgressableObjectivesStillBusy().size(), 1u);
    // The section still answers index 0 with the old spot as long as it is busy there, while
    // Spot(0) below already gives the new model's spot.
    EXPECT_EQ(Stands().GetProgressingObjective(0), &old);
    auto* extra = Spot(0).gameObject().GetComponent<Modules::Tessel::NewModelExtraActions>();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->ProcessingObjective(), &old);
    EXPECT_EQ(extra->Agent(), &client);
    EXPECT_EQ(log_, Strings{"change start"});

    // The old spot completes its client as usual. That completion ends "change" and starts "stop",
    // and the client is reported once, not once per model.
    ASSERT_TRUE(RunUntil([&] { return !old.IsBusy(); }));
    EXPECT_EQ(events_.completed, std::vector<ClientAgent*>{&client})
        << "it finished on the old model";
    EXPECT_EQ(log_, (Strings{"change start", "change end", "stop start"}));
    EXPECT_EQ(extra->ProcessingObjective(), nullptr) << "disarmed after one completion";

    // A further upgrade must not run the hand-over again. The log held three entries, and the
    // fourth is the end of "stop", which was still running; a repeated hand-over would add more.
    registry.UpgradeProfitsLevel(&Stands());
    world().Frames(2);
    EXPECT_EQ(log_.size(), 4u) << "nothing more";
}

}  // namespace
}  // namespace agentstest
