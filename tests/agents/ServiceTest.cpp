// One service at a spot: start, progress per frame, completion in the frame after the maximum,
// processing upgrades during a service, double completion, reservations and conditions.

#include <gtest/gtest.h>

#include "agents/AgentsTestWorld.h"
#include "agents/Condition.h"
#include "economy/ProgressionQueries.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

// The two timed special bonuses, switched by the test.
class TimedBonuses : public platform::Component,
                     public Brimvale::Controllers::Gameplay::ISpecialBonusState {
public:
    // Both bonuses start switched off, so adding the component changes nothing until a test sets a
    // field.
    bool fastProgress = false;
    bool instantEntry = false;
    bool IsFastProgressActive() const override { return fastProgress; }
    bool IsInstantEntryActive() const override { return instantEntry; }
    // Doubles the speed of a service: one of 2 s takes 1 s, or 30 frames instead of 60.
    float CachedFastProgressMultiplier() const override { return 2.0f; }
    double GetVipReward() const override { return 0; }
};

// The field is read at each IsTrue call, so a test can flip it while a client is already waiting.
class Switch : public Condition {
public:
    bool value = true;
    bool IsTrue() const override { return value; }
};

// Follows one service from SetCurrentAgent to the cleared spot, with recording actions in the
// start, stop and pay places so that log_ shows their order.
TEST_F(AgentsTest, AServiceRunsForTheProcessingTimeAndCompletesTheFrameAfter) {
    LoadLevel();
    ProgressableObjective& spot = Spot(0);
    RecordingAction& start = AddAction("use");
    RecordingAction& stop = AddAction("leave");
    RecordingAction& pay = AddAction("pay");
    spot.SetOnStartUseActions({&start});
    spot.SetOnStopUseActions({&stop});
    ClientAgent& client = AddClient(spot.GetQueuePosition(0));
    client.SetPayBehaviourAction(&pay);
    client.SetProgressableObjective(&spot, false);
    // The client already stands at the front position, but it takes a frame before the spot lists
    // it in its queue.
    world().Frame();
    ASSERT_TRUE(spot.ContainsClientAgent(client));

    // Starts the service directly. The started event and the start-use action have both happened
    // by the time the call returns, as the checks below run without another frame.
    spot.SetCurrentAgent(client);
    EXPECT_TRUE(spot.IsProgressing(client));
    EXPECT_EQ(events_.started, std::vector<ClientAgent*>{&client});
    EXPECT_EQ(log_, std::vector<std::string>{"use start"});
    EXPECT_FLOAT_EQ(spot.ProgressMaxValue(), 2.0f);
    EXPECT_FALSE(client.IsWalking());

    int frames = 0;
    while (spot.ProgressValue() < spot.ProgressMaxValue()) {
        world().Frame();
        ++frames;
        // Checked after every frame, including the one that ends the loop with the maximum
        // reached, so completion has to wait for the frame after.
        ASSERT_TRUE(events_.completed.empty()) << "not in the frame the maximum is reached";
    }
    // A service of 2 s takes 60 frames, which is 30 frames a second; one frame either way allows
    // for rounding in the summed progress.
    EXPECT_NEAR(frames, 60, 1);
    world().Frame();
    EXPECT_EQ(events_.completed, std::vector<ClientAgent*>{&client});
    EXPECT_FALSE(spot.IsBusy());
    EXPECT_FALSE(spot.ContainsClientAgent(client));
    EXPECT_EQ(client.ProgressableTarget(), nullptr);
    EXPECT_EQ(client.PreviousProgressableTarget(), &spot);
    EXPECT_EQ(client.TravelledObjectivesCount(), 1);
    EXPECT_EQ(events_.sectionPayloads, 1);
    // The pay action ran before the target was cleared, then the stop-use actions.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "pay start"), 1);
    EXPECT_LT(std::find(log_.begin(), log_.end(), "pay start"),
              std::find(log_.begin(), log_.end(), "leave start"));

    // A second completion of the free spot is ignored: nothing pays twice.
    spot.StopProgress(&client);
    // Gives a completion that is put off to the next frame the chance to show up before the counts
    // are compared.
    world().Frame();
    EXPECT_EQ(events_.completed.size(), 1u);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "pay start"), 1);
}

// The upgrade shortens the maximum of a running service and leaves the progress already made as it
// is.
TEST_F(AgentsTest, AProcessingUpgradeReachesTheServiceInProgress) {
    auto& registry = LoadLevel();
    struct Case {
        int framesBefore;  // served before the upgrade (2 s service, 1 s after it)
        int framesAfter;   // until completion
    };
    registry.UpgradeStandsLevel(&Stands());
    int stand = 0;
    // In the first row, 15 frames are 0.5 s of progress. The upgrade lowers the maximum to 1 s,
    // which leaves 0.5 s or 15 frames, and one more frame completes the service: 16.
    for (const Case c : {Case{15, 16}, Case{45, 1}}) {
        SCOPED_TRACE(c.framesBefore);
        ProgressableObjective& spot = Spot(stand++);
        ClientAgent& client = AddClient(spot.GetQueuePosition(0));
        client.SetProgressableObjective(&spot, false);
        world().Frame();
        // The completion from the previous case would otherwise end the counting loop below before
        // its first frame.
        events_.completed.clear();
        spot.SetCurrentAgent(client);
        const float before = spot.ProgressMaxValue();
        world().Frames(c.framesBefore);
        registry.UpgradeProcessingLevel(&Stands());
        // The new maximum applies as soon as the upgrade is made, with no frame in between.
        EXPECT_LT(spot.ProgressMaxValue(), before);
        int frames = 0;
        // The limit turns a service that never completes into a failed count instead of an endless
        // loop.
        while (events_.completed.empty() && frames < 200) {
            world().Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesAfter, 1);
    }
}

// Being busy and progressing are separate states: while the before-start action runs, the spot is
// held for the client, but no progress is made and no started event is sent.
TEST_F(AgentsTest, ABeforeStartActionReservesTheSpotUntilItEnds) {
    LoadLevel();
    ProgressableObjective& spot = Spot(0);
    // The action lasts 3 frames, so the service is still waiting after 2 and begins in the third.
    RecordingAction& sitDown = AddAction("sit", 3);
    spot.SetActionBeforeStartUse(&sitDown);
    ClientAgent& client = AddClient(spot.GetQueuePosition(0));
    client.SetProgressableObjective(&spot, false);
    world().Frame();
    spot.SetCurrentAgent(client);
    EXPECT_TRUE(spot.IsBusy(client));
    EXPECT_FALSE(spot.IsProgressing());
    world().Frames(2);
    EXPECT_FALSE(spot.IsProgressing());
    EXPECT_TRUE(events_.started.empty());
    world().Frame();
    EXPECT_TRUE(spot.IsProgressing(client));
    EXPECT_EQ(events_.started.size(), 1u);
}

// Unlike the tests that call SetCurrentAgent, this one leaves the start to the client, which walks
// up from a distance and begins by itself once allowed.
TEST_F(AgentsTest, TheFrontClientStartsOnlyWhileTheSpotsConditionHolds) {
    LoadLevel();
    ProgressableObjective& spot = Spot(0);
    auto& condition = world().Create("condition").AddComponent<Switch>();
    condition.value = false;
    spot.SetCheckCanUseCondition(&condition);
    ClientAgent& client = AddClient({-6, 0, 0});
    client.SetProgressableObjective(&spot, false);
    // It walks to the front and waits there.
    ASSERT_TRUE(RunUntil([&] { return client.WaitsInQueue(); }));
    // Long enough for a start to happen if the condition were ignored; the client keeps its place
    // at the front meanwhile.
    world().Frames(60);
    EXPECT_FALSE(spot.IsBusy());
    EXPECT_TRUE(spot.IsFirstInQueue(client));
    condition.value = true;
    // No call announces the change, so the waiting client has to check the condition again by
    // itself.
    ASSERT_TRUE(RunUntil([&] { return spot.IsProgressing(client); }, 60));
}

TEST_F(AgentsTest, TheEntranceServesEachStandAtItsOwnLevel) {
    auto& registry = LoadLevel();
    registry.UpgradeStandsLevel(&Entrance());
    // The second argument picks the stand by index: the second one drops from 1 s to 0.5 s and the
    // first stays at 1 s.
    registry.UpgradeProcessingLevel(&Entrance(), 1);
    const auto& spots = Entrance().ProgressableObjectives();
    auto& first = *dynamic_cast<ProgressableObjective*>(spots[0]);
    auto& second = *dynamic_cast<ProgressableObjective*>(spots[1]);
    EXPECT_FLOAT_EQ(first.GetProgressMaxValue(), 1.0f);
    EXPECT_FLOAT_EQ(second.GetProgressMaxValue(), 0.5f);
    // No bonus is active in this test, so the value with the bonus equals the plain one.
    EXPECT_FLOAT_EQ(second.GetProgressMaxValueWithFastProgressBonus(), 0.5f);

    ClientAgent& client = AddClient(second.GetQueuePosition(0));
    client.SetProgressableObjective(&second, false);
    world().Frame();
    second.SetCurrentAgent(client);
    // At 30 frames a second, 0.5 s is 15 frames. They bring the progress to its maximum, and the
    // 16th frame completes the service.
    world().Frames(15);
    EXPECT_TRUE(events_.completed.empty());
    world().Frame();
    EXPECT_EQ(events_.completed.size(), 1u);
    EXPECT_EQ(client.TravelledObjectivesCount(), 0) << "the entrance is not counted";
}

TEST_F(AgentsTest, FastProgressShortensAServiceAndInstantEntryEndsTheEntrancesAtOnce) {
    LoadLevel();
    // The component only has to exist in the world; it is not handed to the spots.
    auto& bonuses = world().Create("bonuses").AddComponent<TimedBonuses>();
    bonuses.fastProgress = true;
    bonuses.instantEntry = true;

    // Two seconds of service at double speed; the entrance is not sped up, it is skipped.
    ProgressableObjective& spot = Spot(0);
    ClientAgent& client = AddClient(spot.GetQueuePosition(0));
    client.SetProgressableObjective(&spot, false);
    world().Frame();
    spot.SetCurrentAgent(client);
    int frames = 0;
    while (spot.ProgressValue() < spot.ProgressMaxValue()) {
        world().Frame();
        ++frames;
    }
    // 2 s at double speed is 1 s, or 30 frames.
    EXPECT_NEAR(frames, 30, 1);

    auto& entrance = *dynamic_cast<ProgressableObjective*>(Entrance().ProgressableObjectives()[0]);
    ClientAgent& visitor = AddClient(entrance.GetQueuePosition(0));
    visitor.SetProgressableObjective(&entrance, false);
    // This frame does two things: it puts the visitor in the entrance's queue, and it completes
    // the first client's service, whose maximum was reached in the loop above.
    world().Frame();
    entrance.SetCurrentAgent(visitor);
    // Counted after that completion, so the one further event expected below can only be the
    // visitor's.
    const size_t before = events_.completed.size();
    // A single frame is enough here, where a normal entrance service of 1 s would need about 31.
    world().Frame();
    EXPECT_EQ(events_.completed.size(), before + 1) << "served in the first frame";
}

}  // namespace
}  // namespace agentstest
