// The approach to the lifts: a client waits in their line, faces the stand with the fewest
// clients and joins while the queue holds at most QueueLevel clients; one more and it is turned
// away, angry, and walks out through the exit.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "agents/RoutingTestWorld.h"
#include "agents/routing/GoToLiftsAndCheckQueueOccupacy.h"
#include "platform/scene/GameObject.h"

namespace routingtest {
namespace {

using Modules::Tessel::Actions::GoToLiftsAndCheckQueueOccupacy;

class RoutingLiftsTest : public RoutingTest, public testing::WithParamInterface<int> {};

TEST_P(RoutingLiftsTest, AcceptedAtQueueLevelTurnedAwayOneAbove) {
    auto& registry = LoadLevel();
    registry.BuySection(&Lifts());
    for (int level = 1; level < GetParam(); ++level) {
        registry.UpgradeLiftsQueueLevel(&Lifts());
    }
    ASSERT_EQ(Lifts().QueueLevel(), GetParam());
    auto* approach = engine().FindFirstObjectByType<GoToLiftsAndCheckQueueOccupacy>();
    ASSERT_NE(approach, nullptr);
    ProgressableObjective& lifts = Spot(SectionType::Lifts, 0);
    for (int i = 0; i < Lifts().QueueLevel(); ++i) {
        AddQueuedClient(lifts);
    }

    ClientAgent& accepted = AddClient({-4, 0, 4});
    const platform::RoutineHandle first =
        Modules::Tessel::BehaviourAction::StartAction(accepted, approach);
    ASSERT_TRUE(RunUntil([&] { return !first.IsRunning(); }, 300));
    EXPECT_EQ(accepted.PotentialProgressableTarget(), &lifts);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "angry start"), 0);
    EXPECT_EQ(Exit().CurrentAgent(), nullptr);
    // It faces the lifts' line, at a point of the waiting line.
    const glm::vec3 toQueue = lifts.QueueLocator().position() - accepted.transform().position();
    const glm::vec3 facing = accepted.transform().forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(toQueue.x, toQueue.z)),
                       glm::normalize(glm::vec2(facing.x, facing.z))),
              0.99f);
    EXPECT_NEAR(accepted.transform().position().z, 14 - 6, 0.6f);

    AddQueuedClient(lifts);  // one above the queue level
    ClientAgent& turnedAway = AddClient({4, 0, 4});
    turnedAway.SetProgressableObjective(&lifts, false);  // the lifts' before-queue action runs
    EXPECT_EQ(turnedAway.PotentialProgressableTarget(), &lifts);
    ASSERT_TRUE(RunUntil([&] { return Exit().CurrentAgent() == &turnedAway; }, 300));
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "angry start"), 1);
    EXPECT_EQ(turnedAway.ProgressableTarget(), nullptr);
    EXPECT_FALSE(lifts.ContainsClientAgent(turnedAway)) << "it never joins";
    ASSERT_TRUE(RunUntil([&] { return HasLeft(turnedAway); }, 600));
    EXPECT_FALSE(lifts.ContainsClientAgent(turnedAway));
}

INSTANTIATE_TEST_SUITE_P(QueueLevel, RoutingLiftsTest, testing::Values(1, 3));

}  // namespace
}  // namespace routingtest
