// Where each client of a line stands: ranks by arrival and joining, the served client's place,
// and the folded rows of a long line.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "agents/AgentsTestWorld.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

glm::vec3 Local(const ProgressableObjective& spot, const glm::vec3& world) {
    return spot.QueueLocator().InverseTransformPoint(world);
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(AgentsTest, RanksFollowArrivalThenJoiningAndMayLeaveOutTheServedClient) {
    LoadLevel();
    ProgressableObjective& spot = Spot(0);
    ClientAgent& served = AddQueuedClient(spot, 1.0f);
    ClientAgent& early = AddQueuedClient(spot, 2.0f);
    ClientAgent& late = AddQueuedClient(spot, 3.0f);
    ClientAgent& walkingA = AddQueuedClient(spot, ClientAgent::kNotArrived);
    ClientAgent& walkingB = AddQueuedClient(spot, ClientAgent::kNotArrived);
    ClientAgent& outsider = AddClient({5, 0, -5});
    spot.SetCurrentAgent(served);

    struct Case {
        ClientAgent* client;
        int withBusy;
        int withoutBusy;
    };
    const Case cases[] = {{&served, 0, 4},   {&early, 1, 0},    {&late, 2, 1},
                          {&walkingA, 3, 2}, {&walkingB, 4, 3}, {&outsider, 5, 4}};
    for (const Case& c : cases) {
        spot.SetIncludeBusyAgentToCalculateQueuePosition(true);
        EXPECT_EQ(spot.GetQueueIndexByArrivalTimeAndDistance(*c.client), c.withBusy)
            << c.client->gameObject().name();
        spot.SetIncludeBusyAgentToCalculateQueuePosition(false);
        EXPECT_EQ(spot.GetQueueIndexByArrivalTimeAndDistance(*c.client), c.withoutBusy);
    }
    // With the served client counted, the first waiting one stands a spacing behind the locator;
    // without, at the locator itself.
    spot.SetIncludeBusyAgentToCalculateQueuePosition(true);
    ExpectNear(
        Local(spot, spot.GetQueuePosition(spot.GetQueueIndexByArrivalTimeAndDistance(early))),
        {0, 0, -1});
    spot.SetIncludeBusyAgentToCalculateQueuePosition(false);
    ExpectNear(
        Local(spot, spot.GetQueuePosition(spot.GetQueueIndexByArrivalTimeAndDistance(early))),
        {0, 0, 0});
    EXPECT_TRUE(spot.IsFirstInQueue(early));

    // The second walker arrives first and overtakes the first one; a later arrival goes behind.
    walkingB.SetQueueTimeArrival(4.0f);
    walkingA.SetQueueTimeArrival(5.0f);
    EXPECT_LT(spot.GetQueueIndexByArrivalTimeAndDistance(walkingB),
              spot.GetQueueIndexByArrivalTimeAndDistance(walkingA));
    // Someone ahead leaves: those behind move up at their next recomputation.
    spot.RemoveClient(early);
    EXPECT_EQ(spot.GetQueueIndexByArrivalTimeAndDistance(late), 0);
    spot.RemoveClient(early);  // absent: nothing
    EXPECT_EQ(spot.ClientsCount(), 4);
}

TEST_F(AgentsTest, LongLinesFoldBackInRowsBesideTheFirst) {
    LoadLevel();  // four clients per row, one unit apart
    ProgressableObjective& spot = Spot(2);
    const struct {
        int rank;
        glm::vec3 local;
    } cases[] = {{0, {0, 0, 0}}, {1, {0, 0, -1}}, {3, {0, 0, -3}}, {4, {1, 0, -3}},
                 {7, {1, 0, 0}}, {8, {2, 0, -3}}, {11, {2, 0, 0}}};
    for (const auto& c : cases) {
        ExpectNear(Local(spot, spot.GetQueuePosition(c.rank)), c.local);
    }
    // The locator's pose carries the line: turned a quarter about y and moved.
    platform::Transform& locator = spot.QueueLocator();
    const glm::vec3 front = locator.position();
    locator.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ExpectNear(spot.GetQueuePosition(0), front);
    ExpectNear(spot.GetQueuePosition(2), front + glm::vec3(-2, 0, 0));
    ExpectNear(spot.GetQueuePosition(4), front + glm::vec3(-3, 0, -1));
}

}  // namespace
}  // namespace agentstest
