// The states the console and the map give clients and demons.

#include <gtest/gtest.h>

#include "agents/AgentStates.h"
#include "agents/AgentsTestWorld.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/demons/DemonAgent.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

using Brimvale::AgentStates;
using Brimvale::ClientState;
using Brimvale::DemonState;
using Modules::Tessel::NonSectionUsableObjective;
using Modules::Tessel::NonUsableObjectiveType;

// Builds AgentStates anew for each question from the clients active at that moment, so a change
// made just before the call is taken into account.
ClientState StateOf(platform::Engine& engine, const ClientAgent& client) {
    return AgentStates(engine, AgentStates::ActiveClients(engine)).Of(client);
}

// Puts eight clients into different situations side by side and then reads them all at the same
// moment, so that one client's state cannot be mistaken for another's. Walking and Leaving are
// each reached in two ways.
TEST_F(AgentsTest, EveryClientStateIsToldApart) {
    auto& registry = LoadLevel();
    // Four upgrades, done before any spot is fetched, since the test uses spots up to index 4.
    for (int stand = 1; stand < 5; ++stand) {
        registry.UpgradeStandsLevel(&Stands());
    }
    // A spot that holds its first client for good: the one behind it waits in line.
    ProgressableObjective& held = Spot(1);
    // The action comes before the use starts and lasts far more frames than the test runs, so the
    // service never completes and the spot is never freed.
    held.SetActionBeforeStartUse(&AddAction("hold", 1000000));
    ClientAgent& served = AddClient(held.GetQueuePosition(0) + glm::vec3(0, 0, -1));
    ClientAgent& queueing = AddClient(held.GetQueuePosition(1) + glm::vec3(0, 0, -1));
    served.SetProgressableObjective(&held, false);
    ASSERT_TRUE(RunUntil([&] { return held.IsBusy(served); }));
    // Sent only once the first client holds the spot; sent together, the two could arrive in
    // either order.
    queueing.SetProgressableObjective(&held, false);
    ASSERT_TRUE(RunUntil([&] { return queueing.WaitsInQueue(); }));

    ClientAgent& idle = AddClient({-10, 0, -20});
    ClientAgent& walking = AddClient({10, 0, -30});
    // This client gets a bare destination and no objective, while `heading` below gets an
    // objective whose line it has not reached. Both must count as walking.
    walking.NavigationAgent()->SetDestination({10, 0, 0});
    ClientAgent& heading = AddClient({-3, 0, 0});
    heading.SetProgressableObjective(&Spot(4), false);
    ClientAgent& done = AddClient({-12, 0, -20});
    done.SetIsTravelledObjectivesReseted(true);
    ClientAgent& atExit = AddClient({-14, 0, -20});
    auto& exitObject = world().Create("Exit");
    auto& exit = exitObject.AddComponent<NonSectionUsableObjective>();
    exit.SetType(NonUsableObjectiveType::ExitFromPark);
    // The link is made on the exit's side only; nothing is set on the client, so its state has to
    // be found through the exit.
    exit.SetCurrentAgent(&atExit);
    ClientAgent& riding = AddClient({-16, 0, -20});
    auto& boat = world().Create("Boat").AddComponent<BoatAgent>();
    riding.SetClientBoatAgent(&boat);
    // A few frames let the two walkers get under way before the states are read.
    world().Frames(5);

    const struct {
        const char* what;
        ClientAgent* client;
        ClientState state;
    } cases[] = {
        {"held at the spot", &served, ClientState::Served},
        {"behind it in line", &queueing, ClientState::Queueing},
        {"standing with nothing to do", &idle, ClientState::Idle},
        {"sent somewhere", &walking, ClientState::Walking},
        {"on its way to a line", &heading, ClientState::Walking},
        {"past its last tour", &done, ClientState::Leaving},
        {"using the exit", &atExit, ClientState::Leaving},
        {"aboard a boat", &riding, ClientState::Riding},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(StateOf(engine(), *test.client), test.state) << test.what;
    }
    EXPECT_EQ(Brimvale::ClientStateName(ClientState::Queueing), "queueing");
    // The client list is empty here, so the exit must be found in the world and not through a
    // client.
    EXPECT_TRUE(AgentStates(engine(), {}).HasExit());

    // A client between tours with nothing to do is merely idle.
    done.SetIsTravelledObjectivesReseted(false);
    EXPECT_EQ(StateOf(engine(), done), ClientState::Idle);
}

// Takes one demon through its states by changing one thing at a time. Each check builds on the
// steps before it, so their order matters.
TEST_F(AgentsTest, ADemonIsPooledFollowingHiddenOrLeavingWithItsClient) {
    LoadLevel();
    auto& demonObject = world().Create("Demon");
    demonObject.AddComponent<platform::NavMeshAgent>();
    auto& demon = demonObject.AddComponent<DemonAgent>();
    ClientAgent& client = AddClient({-6, 0, -10});
    // Takes a new snapshot at each call, so every step below is judged on the present clients.
    const auto stateOf = [&] {
        return AgentStates(engine(), AgentStates::ActiveClients(engine())).Of(demon);
    };
    EXPECT_EQ(stateOf(), DemonState::Pooled) << "a new demon waits in its pool, inactive";

    demonObject.SetActive(true);
    EXPECT_EQ(stateOf(), DemonState::Leaving) << "a demon without a client is on its way back";
    client.SetClientDemonAgent(&demon);
    EXPECT_EQ(stateOf(), DemonState::Following);
    demon.SetRenderersEnabled(false);
    EXPECT_EQ(stateOf(), DemonState::Hidden);
    // The renderers are still off, so this also shows that a leaving client outweighs hidden
    // renderers: the answer is Leaving, not Hidden.
    client.SetIsTravelledObjectivesReseted(true);
    EXPECT_EQ(stateOf(), DemonState::Leaving);
}

}  // namespace
}  // namespace agentstest
