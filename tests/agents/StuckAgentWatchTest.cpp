// The stuck-agent watch: agents that should move but cannot are logged once and counted, and
// are let go as soon as they move on or leave; waiting in line is never stuck.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "agents/AgentsTestWorld.h"
#include "agents/ArrivalProgress.h"
#include "agents/DemonsTestWorld.h"
#include "agents/ResortStats.h"
#include "agents/StuckAgentWatch.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

using Brimvale::ResortStats;
using Brimvale::StuckAgentWatch;

constexpr double kStep = 0.1;

class StuckAgentWatchTest : public AgentsTest {
protected:
    ResortStats& Stats() { return *ResortStats::Of(&engine()); }
    void Seconds(double seconds) { world().Frames(static_cast<int>(seconds / kStep + 0.5), kStep); }
    static uint64_t Id(const ClientAgent& client) { return client.gameObject().instanceId(); }
    int Warnings(const platform::LogCapture& log, const ClientAgent& client) const {
        const std::string fragment = fmt::format("Stuck client {}:", Id(client));
        int count = 0;
        for (const platform::LogLine& line : log.Lines()) {
            if (line.level == platform::LogLevel::Warning &&
                line.text.find(fragment) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(StuckAgentWatchTest, AnIdleClientIsReportedOnceAfterThirtySecondsAndLetGoWhenItMoves) {
    LoadLevel();
    ResortStats& stats = Stats();
    platform::LogCapture log;
    ClientAgent& client = AddClient({0, 0, -10});

    Seconds(StuckAgentWatch::stuckAfter - 5);
    EXPECT_EQ(stats.StuckCount(), 0) << "standing still for a while is no fault";
    Seconds(7);
    EXPECT_TRUE(stats.IsStuck(Id(client)));
    EXPECT_EQ(stats.StuckCount(), 1);
    ASSERT_EQ(Warnings(log, client), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "idle"));

    Seconds(StuckAgentWatch::stuckAfter + 5);
    EXPECT_EQ(Warnings(log, client), 1) << "logged once, however long it stays";
    EXPECT_EQ(stats.StuckCount(), 1);

    client.SetProgressableObjective(&Spot(2), false);
    Seconds(2);
    EXPECT_FALSE(stats.IsStuck(Id(client)));
    EXPECT_EQ(stats.StuckCount(), 0);
}

TEST_F(StuckAgentWatchTest, ClientsThatCannotGetServedAreStuckWhileTheLineBehindAServiceIsNot) {
    auto& registry = LoadLevel();
    registry.UpgradeStandsLevel(&Stands());
    registry.UpgradeStandsLevel(&Stands());
    ResortStats& stats = Stats();
    platform::LogCapture log;
    // A spot far beyond the walkable ground: its client gets only as far as the edge.
    platform::GameObject& far = world().Create("FarSpot");
    far.transform().SetPosition({200, 0, 10});
    auto& farSpot = far.AddComponent<ProgressableObjective>();
    ClientAgent& lost = AddClient({20, 0, 0});
    lost.SetProgressableObjective(&farSpot, false);

    // A service that never ends, and a client waiting behind it the whole time.
    ProgressableObjective& held = Spot(1);
    held.SetActionBeforeStartUse(&AddAction("hold", 1000000));
    ClientAgent& served = AddClient(held.GetQueuePosition(0) + glm::vec3(0, 0, -1));
    ClientAgent& waiting = AddClient(held.GetQueuePosition(1) + glm::vec3(0, 0, -1));
    served.SetProgressableObjective(&held, false);
    waiting.SetProgressableObjective(&held, false);

    // A line whose spot goes away under it.
    ClientAgent& orphan = AddClient(Spot(2).GetQueuePosition(0) + glm::vec3(0, 0, -1));
    orphan.SetProgressableObjective(&Spot(2), false);
    ASSERT_TRUE(RunUntil([&] { return orphan.WaitsInQueue(); }));
    Spot(2).gameObject().SetActive(false);

    Seconds(2 * StuckAgentWatch::stuckAfter);
    ASSERT_TRUE(held.IsBusy(served));
    ASSERT_TRUE(waiting.WaitsInQueue());
    EXPECT_TRUE(stats.IsStuck(Id(lost)));
    EXPECT_TRUE(stats.IsStuck(Id(orphan)));
    EXPECT_FALSE(stats.IsStuck(Id(served)));
    EXPECT_FALSE(stats.IsStuck(Id(waiting)));
    EXPECT_EQ(stats.StuckCount(), 2);
    EXPECT_EQ(Warnings(log, lost), 1);
    EXPECT_EQ(Warnings(log, orphan), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no path to (200.0"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "its spot is no longer in the resort"));

    // Released agents are no longer stuck.
    engine().Destroy(lost.gameObject());
    engine().Destroy(orphan.gameObject());
    Seconds(2);
    EXPECT_EQ(stats.StuckCount(), 0);
}

TEST_F(StuckAgentWatchTest, ALineNobodyIsServedFromIsStuckEvenWhileItsClientMoves) {
    auto& registry = LoadLevel();
    registry.UpgradeStandsLevel(&Stands());
    ResortStats& stats = Stats();
    ProgressableObjective& spot = Spot(1);
    spot.SetActionBeforeStartUse(&AddAction("hold", 1000000));
    ClientAgent& served = AddClient(spot.GetQueuePosition(0) + glm::vec3(0, 0, -1));
    ClientAgent& waiting = AddClient(spot.GetQueuePosition(1) + glm::vec3(0, 0, -1));
    served.SetProgressableObjective(&spot, false);
    ASSERT_TRUE(RunUntil([&] { return spot.IsBusy(served); }));
    waiting.SetProgressableObjective(&spot, false);
    ASSERT_TRUE(RunUntil([&] { return waiting.WaitsInQueue(); }));
    // It loses its waiting routine while the spot comes free: it will never step up.
    waiting.StopAllRoutines();
    engine().Destroy(served.gameObject());
    world().Frame();
    ASSERT_FALSE(spot.IsBusy());

    const glm::vec3 place = waiting.transform().position();
    for (int shuffle = 0; shuffle < 8; ++shuffle) {
        Seconds(5);
        waiting.NavigationAgent()->Warp(place + glm::vec3(shuffle % 2 == 0 ? 0.6f : 0.0f, 0, 0));
    }
    EXPECT_TRUE(stats.IsStuck(Id(waiting)));

    waiting.ResetProgressableTarget();
    waiting.SetProgressableObjective(&Spot(0), false);
    Seconds(3);
    EXPECT_FALSE(stats.IsStuck(Id(waiting)));
}

TEST_F(StuckAgentWatchTest, AReportFromARoutingStepLastsUntilTheClientMovesOn) {
    LoadLevel();
    ResortStats& stats = Stats();
    ClientAgent& client = AddClient({0, 0, -10});
    // It runs a step of its own, so the watch sees nothing wrong with it by itself.
    BehaviourAction::StartAction(client, &AddAction("think", 1000000));
    stats.ReportStuck(Id(client), "client", "no section to go to");

    Seconds(5);
    EXPECT_TRUE(stats.IsStuck(Id(client))) << "only moving on clears another's report";
    client.NavigationAgent()->SetDestination({0, 0, -20});
    Seconds(3);
    EXPECT_FALSE(stats.IsStuck(Id(client)));
}

TEST_F(StuckAgentWatchTest, ClientsPushingForOnePointAreStuckShortOfItWhileTheyJostle) {
    LoadLevel();
    ResortStats& stats = Stats();
    platform::LogCapture log;
    // Each one walks for the same point and nothing of theirs gives up: those that do not get
    // there hold each other off it, a few hand's breadths away, for good.
    const glm::vec3 point(0, 0, -10);
    std::vector<ClientAgent*> crowd;
    for (int i = 0; i < 5; ++i) {
        const float angle = glm::radians(72.0f * static_cast<float>(i));
        ClientAgent& client =
            AddClient(point + 3.0f * glm::vec3(std::cos(angle), 0, std::sin(angle)));
        BehaviourAction::StartAction(client, &AddAction("think", 1000000));
        client.NavigationAgent()->SetDestination(point);
        crowd.push_back(&client);
    }
    Seconds(StuckAgentWatch::stuckAfter + 5);
    int heldOff = 0;
    for (const ClientAgent* client : crowd) {
        const platform::NavMeshAgent& agent = *client->NavigationAgent();
        const bool short_ =
            agent.hasPath() && agent.remainingDistance() > ArrivalProgress::NearDistance(agent);
        heldOff += short_ ? 1 : 0;
        EXPECT_EQ(stats.IsStuck(Id(*client)), short_);
    }
    EXPECT_GE(heldOff, 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "but it never gets there"));

    // They give up: all are let go.
    for (ClientAgent* client : crowd) {
        client->NavigationAgent()->ResetPath();
    }
    Seconds(3);
    EXPECT_EQ(stats.StuckCount(), 0);
}

TEST_F(StuckAgentWatchTest, AClientDoingOneThingFarLongerThanItTakesIsStuckHoweverItMoves) {
    LoadLevel();
    ResortStats& stats = Stats();
    platform::LogCapture log;
    // It sets off across the ground again and again and never gets anywhere: always walking,
    // always moving, for far longer than any walk takes.
    ClientAgent& client = AddClient({-20, 0, -10});
    BehaviourAction::StartAction(client, &AddAction("think", 1000000));
    client.NavigationAgent()->SetDestination({20, 0, -10});
    for (int lap = 0; lap < 14; ++lap) {
        Seconds(10);
        if (lap == 9) {
            EXPECT_FALSE(stats.IsStuck(Id(client))) << "a long walk is no fault";
        }
        client.NavigationAgent()->Warp({-20, 0, -10});
        client.NavigationAgent()->SetDestination({20, 0, -10});
    }
    EXPECT_TRUE(stats.IsStuck(Id(client)));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "walking for 12"));

    client.NavigationAgent()->ResetPath();
    Seconds(2);
    EXPECT_FALSE(stats.IsStuck(Id(client))) << "standing thinking is doing something else";
}

TEST_F(StuckAgentWatchTest, EveryCompletedServiceIsCountedFromTheBus) {
    LoadLevel().UpgradeStandsLevel(&Stands());
    ResortStats& stats = Stats();
    ClientAgent& first = AddClient({-6, 0, -8});
    ClientAgent& second = AddClient({-3, 0, -8});
    first.SetProgressableObjective(&Spot(0), false);
    second.SetProgressableObjective(&Spot(1), false);
    ASSERT_TRUE(RunUntil([&] { return events_.completed.size() == 2; }));
    EXPECT_EQ(stats.ServicesCompleted(), 2);
}

}  // namespace
}  // namespace agentstest

namespace demonstest {
namespace {

TEST_F(DemonsTest, ADemonLeftBehindByItsClientIsStuckUntilItGoesBackToThePool) {
    LoadResort();
    Brimvale::ResortStats& stats = *Brimvale::ResortStats::Of(&engine());
    ClientAgent& client = SpawnWalker({4, 0, -20});
    DemonAgent& demon = Escort(client);
    const uint64_t id = demon.gameObject().instanceId();
    // The client leaves the park without its demon being sent back.
    Clients().ReleaseClient(client);
    world().Frames(static_cast<int>((Brimvale::StuckAgentWatch::stuckAfter + 3) * 10), 0.1);
    ASSERT_EQ(Demons().DemonsList().size(), 1u);
    EXPECT_TRUE(stats.IsStuck(id));

    Demons().DemonAgentPool().Release(&demon);
    world().Frames(20, 0.1);
    EXPECT_FALSE(stats.IsStuck(id));
    EXPECT_EQ(stats.StuckCount(), 0);
}

}  // namespace
}  // namespace demonstest
