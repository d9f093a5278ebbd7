// Where each client of a line stands: ranks by arrival and joining, the served client's place,
// and the folded rows of a long line.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

#include "agents/AgentsTestWorld.h"
#include "agents/QueueLayout.h"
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
    LoadLevel();  // four clients per row, one unit apart; stands three units apart
    ProgressableObjective& spot = Spot(2);
    // Each place is a step from the one before: the rows snake, three side by side (the next
    // stand's line is three units to the right), then the line goes on behind them.
    const struct {
        int rank;
        glm::vec3 local;
    } cases[] = {{0, {0, 0, 0}},   {1, {0, 0, -1}},  {3, {0, 0, -3}},  {4, {1, 0, -3}},
                 {7, {1, 0, 0}},   {8, {2, 0, 0}},   {11, {2, 0, -3}}, {12, {2, 0, -4}},
                 {16, {1, 0, -7}}, {20, {0, 0, -4}}, {23, {0, 0, -7}}, {24, {0, 0, -8}},
                 {36, {2, 0, -12}}};
    for (const auto& c : cases) {
        ExpectNear(Local(spot, spot.GetQueuePosition(c.rank)), c.local);
    }
    for (int rank = 1; rank < 80; ++rank) {
        const glm::vec3 step =
            Local(spot, spot.GetQueuePosition(rank)) - Local(spot, spot.GetQueuePosition(rank - 1));
        EXPECT_NEAR(std::abs(step.x) + std::abs(step.z), 1.0f, 1e-4f) << "rank " << rank;
        EXPECT_LT(Local(spot, spot.GetQueuePosition(rank)).x, 2.5f) << "clear of the next line";
    }
    // The last stand of the row has no line to its right: it takes the width of its neighbour.
    ExpectNear(Local(Spot(4), Spot(4).GetQueuePosition(12)), {2, 0, -4});
    // The locator's pose carries the line: turned a quarter about y and moved.
    platform::Transform& locator = spot.QueueLocator();
    const glm::vec3 front = locator.position();
    locator.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ExpectNear(spot.GetQueuePosition(0), front);
    ExpectNear(spot.GetQueuePosition(2), front + glm::vec3(-2, 0, 0));
    ExpectNear(spot.GetQueuePosition(4), front + glm::vec3(-3, 0, -1));
}

TEST(QueueLayoutTest, LanesHoldAnOddNumberOfRowsClearOfTheNextLine) {
    const struct {
        float width;
        int rows;
    } cases[] = {{0.3f, 1},
                 {2.0f, 1},
                 {2.5f, 3},
                 {2.8f, 3},
                 {4.4f, 3},
                 {4.5f, 5},
                 {100.0f, QueueLayout::kMostLaneRows},
                 {std::numeric_limits<float>::infinity(), QueueLayout::kMostLaneRows},
                 {std::nanf(""), 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(QueueLayout::LaneRowsFor(c.width), c.rows) << c.width;
    }
    // No rows at all: one line straight back; one row to a lane: the rows follow each other.
    ExpectNear(QueueLayout{0, 0.5f, 3}.LocalPlace(9), {0, 0, -4.5f});
    ExpectNear(QueueLayout{4, 1.0f, 1}.LocalPlace(9), {0, 0, -9});
    ExpectNear(QueueLayout{4, 1.0f, 1}.LocalPlace(-2), {0, 0, 0});
}

}  // namespace
}  // namespace agentstest
