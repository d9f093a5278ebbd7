// The demon agent: following its client to the spot and vanishing there, reappearing in front
// of the client only when the client heads for another kind of section, the exit walk, the way
// back to the cave, the pooled state, and the demon actions.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

#include "agents/DemonsTestWorld.h"
#include "agents/ResortStats.h"
#include "agents/demons/DemonBackToCaveAction.h"
#include "agents/demons/DemonLookAtTargetAction.h"
#include "agents/demons/DemonSetDestinationAction.h"
#include "agents/demons/DemonSetRandomDestinationInsideColliderAction.h"
#include "agents/demons/PlayDemonAnimatorStateAction.h"
#include "agents/demons/PlayDemonParticlesAction.h"
#include "agents/demons/SpawnClientDemonAction.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Ref.h"
#include "sections/SectionParkEntrance.h"

namespace demonstest {
namespace {

using namespace Modules::Tessel::Actions;

// The engine's time in seconds, as a float for the tolerance checks. Only differences between two
// readings are used.
float Now(platform::Engine& engine) {
    return static_cast<float>(engine.time().time);
}

// Any speed above zero counts, so the first frame of movement is caught and can serve as the start
// of a time measurement.
bool Moving(const ClientAgent& client) {
    return glm::length(client.NavigationAgent()->velocity()) > 0.0f;
}

// Expects the entrance to have at least one stand whose first entry is a ProgressableObjective. An
// empty list throws in the lookup.
ProgressableObjective& FirstSpot(Brimvale::Components::SectionParkEntrance& entrance) {
    return *dynamic_cast<ProgressableObjective*>(entrance.ProgressableObjectives().at(0));
}

TEST_F(DemonsTest, TheDemonWalksToTheClientsSpotAndVanishesThere) {
    LoadResort();
    ClientAgent& client = SpawnWalker({-3, 0, -8});
    DemonAgent& demon = Escort(client);
    EXPECT_TRUE(demon.IsVisible());
    EXPECT_EQ(client.ClientDemonAgent(), &demon);
    // The client's target is set first, because the demon is given only the client and takes its
    // destination from the client's objective.
    client.SetProgressableObjective(&Spot(1), false);
    demon.SetDemonDestinationToClientObjective(client, false);
    EXPECT_TRUE(demon.HasFollowRoutine());
    ASSERT_TRUE(RunUntil([&demon] { return !demon.IsVisible(); }, 300));
    EXPECT_FALSE(demon.HasFollowRoutine());
    // The client is alone in the line, so the front place is where it was heading.
    EXPECT_LT(glm::distance(demon.transform().position(), Spot(1).GetQueuePosition(0)), 1.0f)
        << "it vanished where the client was heading";
    EXPECT_TRUE(demon.gameObject().activeInHierarchy()) << "hidden, still escorting";
}

TEST_F(DemonsTest, TheDemonReappearsOnlyWhenTheClientHeadsForAnotherKindOfSection) {
    LoadResort();
    ProgressableObjective& entrance = FirstSpot(Entrance());
    // A pair of previous and next spots and whether the demon should come back into view between
    // them. The name labels the failures.
    struct Case {
        const char* name;
        ProgressableObjective* previous;
        ProgressableObjective* next;
        bool shows;
    };
    const Case cases[] = {
        {"to another section", &Spot(0), &entrance, true},
        {"to another stand of the same section", &Spot(0), &Spot(3), false},
        {"first target", nullptr, &entrance, false},
    };
    float x = -12;
    for (const Case& c : cases) {
        ClientAgent& client = SpawnWalker({x, 0, -6});
        x += 6;
        DemonAgent& demon = Escort(client);
        // The hidden demon and both spots are set by hand, so a case starts as if the client had
        // just finished at its previous spot, without a real walk or service.
        demon.SetRenderersEnabled(false);  // hidden at the previous spot
        client.SetPreviousProgressableTarget(c.previous);
        client.SetPotentialProgressableObjective(c.next);
        demon.SetDemonDestinationToClientObjective(client, false);
        world().Frames(5);
        // The client has not moved during these five frames, so the follow routine must still be
        // waiting, whatever the outcome of the case will be.
        EXPECT_TRUE(demon.HasFollowRoutine()) << c.name << ": waits for the client to move";

        // Sends the client straight along -z with the navigation agent alone. The walk is long
        // enough to keep it moving while the delay runs.
        client.NavigationAgent()->SetDestination(client.transform().position() +
                                                 glm::vec3(0, 0, -22));
        ASSERT_TRUE(RunUntil([&client] { return Moving(client); }, 10)) << c.name;
        // The delay counts from the client's first movement and not from the call above, so the
        // clock is read only once it moves.
        const float started = Now(engine());
        // Not asserted, because two of the cases are expected to use up the 75 frames. These are
        // 2.5 s, time enough for a demon that does show itself.
        const bool shown = RunUntil([&demon] { return demon.IsVisible(); }, 75);
        EXPECT_EQ(shown, c.shows) << c.name;
        if (shown) {
            EXPECT_NEAR(Now(engine()) - started, DemonAgent::showDelay, 0.1f) << c.name;
            // One unit ahead in the client's own space, so the point turns with its heading. It is
            // taken in the frame the demon appears, before the client walks on.
            const glm::vec3 front = client.transform().TransformPoint(glm::vec3(0, 0, 1));
            EXPECT_LT(glm::distance(demon.transform().position(), front), 0.6f)
                << c.name << ": in front of the client";
        }
    }
}

TEST_F(DemonsTest, OnTheWayOutTheDemonStaysVisibleUntilBackToCaveReleasesBoth) {
    LoadResort();
    // Held as a reference that can be tested, so a missing action ends the test here and not at
    // its first use.
    const platform::Ref<DemonBackToCaveAction> backToCave(
        Exit().gameObject().GetComponentInChildren<DemonBackToCaveAction>());
    ASSERT_TRUE(backToCave);
    // The ordinary client goes back to the pool and the VIP is destroyed, while the demon's part
    // must be the same for both.
    for (const bool vip : {false, true}) {
        SCOPED_TRACE(vip ? "VIP client" : "ordinary client");
        ClientAgent& client =
            SpawnWalker({10, 0, -34}, vip ? Group::VipTemplates : Group::DefaultTemplates);
        client.SetIsVipClient(vip);
        const platform::Ref<ClientAgent> leaving(&client);
        const platform::Ref<DemonAgent> demon(&Escort(client));
        const glm::vec3 door = Exit().transform().position();
        client.NavigationAgent()->SetDestination(door);
        // The second argument marks the walk to the exit. With false, as in the first test, the
        // demon hides on arrival; here it must stay visible.
        demon->SetDemonDestinationToClientObjective(client, true);
        ASSERT_TRUE(RunUntil([&] { return !demon->HasFollowRoutine(); }, 300));
        // One more second after the follow routine has ended, so that a late hide would be
        // noticed.
        world().Frames(30);
        EXPECT_TRUE(demon->IsVisible()) << "the exit walk keeps the demon in sight";

        // Both numbers are read after the demon was taken and just before the release. The checks
        // compare differences, so the second pass does not depend on what the first left behind.
        const auto left = Brimvale::ResortStats::Current()->ClientsLeft();
        const size_t pooledDemons = Demons().DemonAgentPool().CountInactive();
        Exit().SetCurrentAgent(&client);
        // The first part of the routine runs within this call. The exit is free, the client is
        // gone from the list and the departure is counted before a frame has passed.
        Exit().StartRoutine(backToCave->GetActionEnumerator(client));
        EXPECT_EQ(Exit().CurrentAgent(), nullptr) << "the next client may leave";
        EXPECT_FALSE(client.gameObject().activeInHierarchy());
        EXPECT_EQ(std::count(Clients().Agents().begin(), Clients().Agents().end(), &client), 0);
        EXPECT_EQ(Brimvale::ResortStats::Current()->ClientsLeft(), left + 1);
        // Destruction waits for the end of the frame, so the reference is tested only after some
        // have passed. A pooled client still exists and keeps its reference valid.
        world().Frames(2);
        EXPECT_EQ(static_cast<bool>(leaving), !vip) << "a VIP client is destroyed, not pooled";
        // Twelve frames since the start are 0.4 s: the demon is hidden but not yet released. The
        // twenty after that bring it to 32 frames, just over the one second.
        world().Frames(10);
        EXPECT_FALSE(demon->IsVisible());
        EXPECT_TRUE(demon->gameObject().activeInHierarchy()) << "released a second later";
        world().Frames(20);
        EXPECT_FALSE(demon->gameObject().activeInHierarchy());
        EXPECT_EQ(Demons().DemonAgentPool().CountInactive(), pooledDemons + 1);
        EXPECT_TRUE(Demons().DemonsList().empty());
    }
}

TEST_F(DemonsTest, APooledDemonComesBackWithoutItsPreviousState) {
    LoadResort();
    ClientAgent& first = SpawnWalker({0, 0, -10});
    DemonAgent& demon = Escort(first);
    // Remembered before the hide effect starts, as the size the demon must have again when it is
    // reused.
    const glm::vec3 size = demon.transform().localScale();
    first.NavigationAgent()->SetDestination({0, 0, -20});
    demon.SetDemonDestinationToClientObjective(first, false);
    world().Frames(2);
    demon.PlayHideTween();
    world().Frames(2);  // released in mid-punch, while following
    // Makes sure the effect really is under way. If the scale were unchanged here, the size check
    // after the reuse would show nothing.
    ASSERT_NE(demon.transform().localScale(), size);
    Demons().DemonAgentPool().Release(&demon);
    EXPECT_FALSE(demon.gameObject().activeInHierarchy());
    // The demon rests in the pool for a while, so an effect or routine that outlived the release
    // would have time to change it.
    world().Frames(10);

    ClientAgent& second = SpawnWalker({4, 0, -10});
    DemonAgent& again = Escort(second);
    EXPECT_EQ(&again, &demon) << "taken from the pool";
    // The size is compared exactly: the release must restore the stored scale, not leave the value
    // the effect had reached.
    EXPECT_EQ(again.transform().localScale(), size);
    EXPECT_TRUE(again.IsVisible());
    EXPECT_FALSE(again.HasFollowRoutine());
    EXPECT_LT(glm::distance(again.transform().position(), second.transform().position()), 0.8f);
    EXPECT_TRUE(again.NavigationAgent()->isActiveAndEnabled());
    // The new escort is the only entry, so the release also took the demon off the list.
    EXPECT_EQ(Demons().DemonsList().size(), 1u);
    // A release of a demon already in the pool is refused.
    Demons().DemonAgentPool().Release(&again);
    platform::LogCapture capture;
    // The second release reports an error. If it were accepted, the pool would hold the same demon
    // twice and could hand it to two clients.
    Demons().DemonAgentPool().Release(&again);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "already in the pool"));
}

TEST_F(DemonsTest, TheAnimatorStateLastsOneServiceAndTheActionWaitsForItsEnd) {
    LoadResort();
    ClientAgent& client = SpawnWalker({0, 0, -10});
    DemonAgent& demon = Escort(client);
    // The expected multipliers below rest on this service time of 2 s, so the test stops if it
    // differs.
    ASSERT_FLOAT_EQ(Spot(0).GetProgressMaxValue(), 2.0f);
    // The total time given for the states, whether the action knows the spot, and the speed that
    // should follow. The speed is the total divided by the service time: 4 / 2 = 2 and 1 / 2 =
    // 0.5. A total of 0 or no spot leaves it at 1.
    struct Case {
        float statesTotalTime;
        bool withSpot;
        float multiplier;
    };
    for (const Case& c :
         {Case{4, true, 2}, Case{0, true, 1}, Case{1, true, 0.5f}, Case{4, false, 1}}) {
        nlohmann::json fields = {{"stateName", "Laugh"}, {"statesTotalTime", c.statesTotalTime}};
        if (c.withSpot) {
            fields["progressable"] = "spot";
        }
        auto& action =
            Configured<PlayDemonAnimatorStateAction>(fields, {{"spot", &Spot(0).gameObject()}});
        EXPECT_FLOAT_EQ(action.StateSpeedMultiplier(), c.multiplier) << c.statesTotalTime;
    }

    auto& laugh = Configured<PlayDemonAnimatorStateAction>(
        {{"stateName", "Laugh"}, {"statesTotalTime", 3}, {"progressable", "spot"}},
        {{"spot", &Spot(0).gameObject()}});
    const platform::RoutineHandle playing = BehaviourAction::StartAction(client, &laugh);
    // With a total of 3 s and a service of 2 s the speed is 1.5. It is handed to the animator as
    // soon as the action starts, before a frame has run.
    EXPECT_FLOAT_EQ(demon.DemonAnimator()->GetFloat("multiplier"), 1.5f);
    const float started = Now(engine());
    ASSERT_TRUE(RunUntil([&playing] { return !playing.IsRunning(); }, 90));
    // The 1.5 s state at 1.5 times its speed: one second, and a frame more.
    EXPECT_NEAR(Now(engine()) - started, 1.0f + 1.0f / 30.0f, 0.1f);
}

TEST_F(DemonsTest, DemonActionsWalkTurnAndPlayForTheClientsDemon) {
    LoadResort();
    ClientAgent& client = SpawnWalker({0, 0, -10});
    platform::GameObject& marker = world().Create("marker");
    marker.transform().SetPosition({6, 0, -14});

    // The demon comes out at the spawn locator, one frame later the action ends.
    auto& spawn =
        Configured<SpawnClientDemonAction>({{"spawnLocator", "marker"}}, {{"marker", &marker}});
    const platform::RoutineHandle spawning = BehaviourAction::StartAction(client, &spawn);
    // The demon must exist as soon as the action has started, because everything after this uses
    // it. The frame that follows only lets the action end.
    ASSERT_NE(client.ClientDemonAgent(), nullptr);
    DemonAgent& demon = *client.ClientDemonAgent();
    EXPECT_LT(FlatDistance(demon.transform().position(), marker.transform().position()), 0.05f);
    world().Frame();
    EXPECT_FALSE(spawning.IsRunning());

    // Walk to a locator and wait until at rest there.
    platform::GameObject& goal = world().Create("goal");
    goal.transform().SetPosition({6, 0, -4});
    auto& walk = Configured<DemonSetDestinationAction>(
        {{"locator", "goal"}, {"waitForComplete", true}}, {{"goal", &goal}});
    const platform::RoutineHandle walking = BehaviourAction::StartAction(client, &walk);
    // The goal is 10 units from the marker where the demon came out. The action reports its end
    // only after the walk, so the position can be checked right away.
    ASSERT_TRUE(RunUntil([&walking] { return !walking.IsRunning(); }, 200));
    EXPECT_LT(FlatDistance(demon.transform().position(), goal.transform().position()), 0.3f);

    // Turn about the vertical axis towards a target; with waitForFinish it ends after the turn.
    platform::GameObject& target = world().Create("target");
    // The target is 5 units along +x and 3 units higher. A turn that followed the height as well
    // would tilt the forward vector and fail the y check below.
    target.transform().SetPosition(demon.transform().position() + glm::vec3(5, 3, 0));
    auto& look = Configured<DemonLookAtTargetAction>(
        {{"target", "target"}, {"waitForFinish", true}, {"duration", 0.5}}, {{"target", &target}});
    const platform::RoutineHandle turning = BehaviourAction::StartAction(client, &look);
    // Ten frames are a third of a second, less than the half second the turn takes, so the action
    // must still be waiting. The next 20 frames cover the rest.
    world().Frames(10);
    EXPECT_TRUE(turning.IsRunning());
    ASSERT_TRUE(RunUntil([&turning] { return !turning.IsRunning(); }, 20));
    const glm::vec3 facing = demon.transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 0.01f);
    EXPECT_NEAR(facing.y, 0.0f, 0.01f) << "only the heading turns";

    // A random point of an active collider's box, at the demon's own height; an inactive one
    // ends the action at once.
    platform::GameObject& area = world().Create("area");
    area.transform().SetPosition({-6, 0, -4});
    auto& box = area.AddComponent<platform::BoxCollider>();
    box.SetSize({4, 2, 4});
    auto& wander = Configured<DemonSetRandomDestinationInsideColliderAction>({{"locator", "area"}},
                                                                             {{"area", &area}});
    const platform::RoutineHandle wandering = BehaviourAction::StartAction(client, &wander);
    ASSERT_TRUE(RunUntil([&wandering] { return !wandering.IsRunning(); }, 300));
    // The walk ends within the demon's stopping distance of its point (plus the arrival
    // tolerance), so a point near the box's edge may leave the demon just outside it.
    platform::Bounds reach = box.WorldBounds();
    const float stopping = demon.gameObject().GetComponent<platform::NavMeshAgent>()->stoppingDistance();
    // Only x and z are widened. The height keeps the box's own range.
    reach.extents += glm::vec3(stopping + 0.2f, 0, stopping + 0.2f);
    // The box reaches from y = -1 to y = 1, so the point tested half a unit above the demon is
    // inside it when the demon stands on the ground.
    EXPECT_TRUE(reach.Contains(demon.transform().position() + glm::vec3(0, 0.5f, 0)));
    area.SetActive(false);
    // The action finds no active area, so it is already over when the handle is returned and no
    // walk is started.
    EXPECT_FALSE(BehaviourAction::StartAction(client, &wander).IsRunning());

    // Laugh particles with their delay.
    auto& laugh = Configured<PlayDemonParticlesAction>({{"type", "Laugh"}, {"timeDelay", 0.25}});
    // The handle is not kept: the delay and the playing state are set within this call and are
    // checked without running a frame.
    BehaviourAction::StartAction(client, &laugh);
    ASSERT_NE(demon.LaughParticles(), nullptr);
    EXPECT_FLOAT_EQ(demon.LaughParticles()->startDelay(), 0.25f);
    EXPECT_TRUE(demon.LaughParticles()->IsPlaying());
}

}  // namespace
}  // namespace demonstest
