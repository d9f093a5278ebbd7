// The client: joining and waiting in a line, changing queues, following a replaced model, the
// pooled reset, its speed, and what it carries and shows.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "agents/AgentsTestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

using Brimvale::Components::AgentItem;
using Brimvale::Components::ClientAgentParticles;
using Brimvale::Components::PartialItemGroup;

// Looks a child up by name and stops at the first match, since the callback returns false once
// something is found. The tests also ask for switched-off children such as Drink. A name that is
// not found throws, so a test fails with that name instead of using a null pointer.
platform::GameObject& Child(const ClientAgent& client, std::string_view name) {
    platform::GameObject* found = nullptr;
    client.gameObject().Visit(true, [&](const platform::GameObject& object) {
        if (object.name() == name) {
            found = const_cast<platform::GameObject*>(&object);
        }
        return found == nullptr;
    });
    if (found == nullptr) {
        throw std::runtime_error("no child " + std::string(name));
    }
    return *found;
}

// Compares positions on the ground plane only, so a height difference between an agent and its
// place in the line does not count. For example (3, 7, 0) and (0, 0, 4) are 5 apart.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST_F(AgentsTest, AClientWalksIntoTheLineArrivesOnceAndIsServedAtTheFront) {
    LoadLevel();
    ProgressableObjective& spot = Spot(0);
    ClientAgent& first = AddClient({-6, 0, -8});
    ClientAgent& second = AddClient(spot.GetQueuePosition(1) + glm::vec3(0, 0, -2));
    // Setting the target does not enter the line at once. The client joins in its own next update,
    // so the check before the frame must still find it outside.
    first.SetProgressableObjective(&spot, false);
    EXPECT_FALSE(spot.ContainsClientAgent(first)) << "it joins in its next update";
    world().Frame();
    EXPECT_TRUE(spot.ContainsClientAgent(first));
    EXPECT_TRUE(first.HasWaitForUseRoutine());
    // An assertion rather than an expectation: if the service never starts, the position check
    // after it would have no meaning.
    ASSERT_TRUE(RunUntil([&] { return spot.IsProgressing(first); }));
    EXPECT_LT(FlatDistance(first.transform().position(), spot.GetQueuePosition(0)), 0.5f);

    // The second client gets its target only after the first is being served, which fixes the
    // order in the line and makes index 1 the expected place.
    second.SetProgressableObjective(&spot, false);
    ASSERT_TRUE(RunUntil([&] { return second.WaitsInQueue(); }));
    // The value is taken while the client still waits behind the first. The exact float comparison
    // further down is intended: the stored time must stay untouched, not merely be close to it.
    const float arrival = second.QueueTimeArrival();
    EXPECT_EQ(spot.GetQueueIndexByArrivalTimeAndDistance(second), 1);
    ASSERT_TRUE(RunUntil([&] { return spot.IsProgressing(second); }));
    EXPECT_EQ(second.QueueTimeArrival(), arrival) << "moving up keeps the arrival time";
    // The second client's service has begun but not ended here, so the first is the sole entry in
    // the completed list.
    EXPECT_EQ(events_.completed, std::vector<ClientAgent*>{&first});
}

TEST_F(AgentsTest, ABeforeQueueActionDelaysTheTargetUnlessForced) {
    LoadLevel();
    ProgressableObjective& spot = Spot(0);
    RecordingAction& look = AddAction("look", 3);
    spot.SetActionBeforeGoToQueue(&look);
    ClientAgent& client = AddClient({-6, 0, -6});
    client.SetProgressableObjective(&spot, false);
    // While the action runs the spot is held only as the potential target. The real target stays
    // null, and that keeps the client out of the line.
    EXPECT_EQ(client.PotentialProgressableTarget(), &spot);
    EXPECT_EQ(client.ProgressableTarget(), nullptr);
    // Two frames leave the three-frame action unfinished. The third ends it and sets the real
    // target, and the fourth is the update in which the client joins.
    world().Frames(2);
    EXPECT_FALSE(spot.ContainsClientAgent(client));
    world().Frame();
    EXPECT_EQ(client.ProgressableTarget(), &spot);
    world().Frame();
    EXPECT_TRUE(spot.ContainsClientAgent(client));

    ClientAgent& forced = AddClient({-3, 0, -6});
    // The forced call makes the spot the real target at once. The log still holds a single "look
    // start", the one from the first client, so the action was skipped and not just overtaken.
    forced.SetProgressableObjective(&spot, true);
    EXPECT_EQ(forced.ProgressableTarget(), &spot);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "look start"), 1);
}

TEST_F(AgentsTest, AClientFarEnoughBackChangesQueueAfterStandingLongEnough) {
    LoadLevel();  // at least 3 ahead, 2 s of standing, and 5 x 2 s of service >= 10 s of wait
    struct Case {
        int ahead;
        int behind;
        bool changes;
    };
    // Both cases put four others in the line, so the length of the line is the same and only the
    // place differs. With three ahead the client leaves, with two ahead it stays.
    for (const Case c : {Case{3, 1, true}, Case{2, 2, false}}) {
        SCOPED_TRACE(c.ahead);
        ProgressableObjective& spot = Spot(0);
        RecordingAction& change = AddAction("change");
        spot.SetActionChangeQueue(&change);
        std::vector<ClientAgent*> standIns;
        for (int i = 0; i < c.ahead; ++i) {
            standIns.push_back(&AddQueuedClient(spot, -10.0f + static_cast<float>(i)));
        }
        ClientAgent& client = AddClient(spot.GetQueuePosition(c.ahead));
        client.SetProgressableObjective(&spot, false);
        world().Frame();
        for (int i = 0; i < c.behind; ++i) {
            standIns.push_back(&AddQueuedClient(spot, 1e6f));
        }
        ASSERT_TRUE(RunUntil([&] { return client.WaitsInQueue(); }, 30));
        EXPECT_EQ(spot.GetQueueIndexByArrivalTimeAndDistance(client), c.ahead);
        const int joined = Frame();
        // The result is not asserted, because the case that stays is expected to use up all 150
        // frames. The branches below check the target instead.
        RunUntil([&] { return client.ProgressableTarget() == nullptr; }, 150);
        if (c.changes) {
            EXPECT_EQ(client.ProgressableTarget(), nullptr);
            // Two seconds of standing at 30 frames per second are 60 frames. The margin of 8
            // allows for the client settling into its place and for the frame in which the check
            // runs.
            EXPECT_NEAR(Frame() - joined, 60, 8);
            EXPECT_FALSE(spot.ContainsClientAgent(client));
            EXPECT_EQ(client.PreviousProgressableTarget(), &spot);
            EXPECT_EQ(client.TravelledObjectivesCount(), 1) << "an abandoned queue counts";
            EXPECT_EQ(log_, std::vector<std::string>{"change start"});
        } else {
            EXPECT_EQ(client.ProgressableTarget(), &spot);
            EXPECT_TRUE(log_.empty());
        }
        for (ClientAgent* standIn : standIns) {
            spot.RemoveClient(*standIn);
            engine().Destroy(standIn->gameObject());
        }
        client.ResetProgressableTarget();
        world().Frame();
        log_.clear();
    }

    // Without a change action the client stays without a target, and says why.
    ProgressableObjective& spot = Spot(0);
    spot.SetActionChangeQueue(nullptr);
    for (int i = 0; i < 4; ++i) {
        AddQueuedClient(spot, -10.0f + static_cast<float>(i));
    }
    ClientAgent& client = AddClient(spot.GetQueuePosition(4));
    client.SetProgressableObjective(&spot, false);
    platform::LogCapture capture;
    ASSERT_TRUE(RunUntil([&] { return client.ProgressableTarget() == nullptr; }, 150));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning,
                                 "Missing change queue action reference: Rakes"));
}

TEST_F(AgentsTest, WaitingClientsFollowAReplacedModelWhileTheServedOneFinishesOnTheOld) {
    auto& registry = LoadLevel();
    registry.UpgradeStandsLevel(&Stands());
    // The reference is taken before the upgrades, because Spot(1) returns a different object once
    // the model has been replaced.
    ProgressableObjective& old = Spot(1);
    ClientAgent& served = AddClient(old.GetQueuePosition(0));
    ClientAgent& waiting = AddClient(old.GetQueuePosition(1));
    served.SetProgressableObjective(&old, false);
    // This frame lets the first client join before the second gets its target, so the two cannot
    // swap places.
    world().Frame();
    waiting.SetProgressableObjective(&old, false);
    ASSERT_TRUE(RunUntil([&] { return old.IsProgressing(served) && waiting.WaitsInQueue(); }));

    registry.UpgradeProfitsLevel(&Stands());
    registry.UpgradeProfitsLevel(&Stands());  // the next model
    ProgressableObjective& replacement = Spot(1);
    ASSERT_NE(&replacement, &old);
    EXPECT_EQ(Stands().GetProgressingObjective(1), &old);
    // A processing upgrade reaches the service still running on the old model.
    const float before = old.ProgressMaxValue();
    registry.UpgradeProcessingLevel(&Stands());
    EXPECT_LT(old.ProgressMaxValue(), before);

    // Following the new model takes two updates, like a newly set target: the first frame changes
    // the target, the second puts the client into the new line. The served client keeps the old
    // target throughout.
    world().Frame();
    EXPECT_EQ(waiting.ProgressableTarget(), &replacement);
    EXPECT_EQ(served.ProgressableTarget(), &old);
    world().Frame();
    EXPECT_TRUE(replacement.ContainsClientAgent(waiting));
    EXPECT_FALSE(replacement.ContainsClientAgent(served));
    ASSERT_TRUE(RunUntil([&] { return replacement.IsProgressing(waiting); }));
    EXPECT_EQ(events_.completed.front(), &served) << "served to the end on the old model";
    ASSERT_TRUE(RunUntil([&] { return !replacement.IsBusy(); }));
    // A later replacement finds the old spot free: the still-busy list lets it go.
    registry.UpgradeProfitsLevel(&Stands());
    // Either result is accepted: the list of busy old spots is empty, or the stand no longer
    // reports a spot in service.
    EXPECT_TRUE(Stands().PreviousModelProgressableObjectivesStillBusy().empty() ||
                Stands().GetProgressingObjective(1) == nullptr);
}

TEST_F(AgentsTest, APooledClientForgetsEverythingAndLeavesItsLine) {
    LoadLevel();
    ProgressableObjective& spot = Spot(0);
    ClientAgent& client = AddClient(spot.GetQueuePosition(0));
    client.SetProgressableObjective(&spot, false);
    ASSERT_TRUE(RunUntil([&] { return spot.IsProgressing(client); }));
    ClientAgent& behind = AddQueuedClient(spot, 1e6f);
    // Each of these differs from the value expected after the reset, so a field the reset leaves
    // alone shows up below.
    client.SetIsVipClient(true);
    client.SetIsClientFromMeteor(true);
    client.SetIsTravelledObjectivesReseted(true);
    client.SetTravelledObjectivesCount(4);
    client.SetWalkStateType(ClientAgent::WalkAnimationStateType::WalkCrawling);
    client.SetFaceTomatoEnabled(true);

    // No frame runs between the reset and the checks, so the line, the routine and the service
    // must all be released within the call itself.
    client.ResetObject();
    EXPECT_FALSE(client.IsVipClient() || client.IsClientFromMeteor() ||
                 client.IsTravelledObjectivesReseted());
    EXPECT_EQ(client.TravelledObjectivesCount(), 0);
    EXPECT_EQ(client.WalkStateType(), ClientAgent::WalkAnimationStateType::None);
    EXPECT_EQ(client.ProgressableTarget(), nullptr);
    EXPECT_EQ(client.PreviousProgressableTarget(), nullptr);
    EXPECT_FALSE(client.WaitsInQueue());
    EXPECT_FALSE(client.HasWaitForUseRoutine());
    EXPECT_FALSE(Child(client, "FaceTomato").activeSelf());
    EXPECT_FALSE(spot.ContainsClientAgent(client));
    EXPECT_FALSE(spot.IsBusy()) << "nobody waits behind a pooled client";
    EXPECT_TRUE(spot.IsFirstInQueue(behind));
    // Ninety frames are three seconds, longer than the two-second service, so a completion still
    // pending from the interrupted service would be recorded by then.
    world().Frames(90);
    EXPECT_TRUE(events_.completed.empty()) << "its service never completes";
}

TEST_F(AgentsTest, TheChaosBonusSpeedsUpEveryClientAtOnce) {
    LoadLevel();
    ClientAgent& client = AddClient({0, 0, -5});
    EXPECT_FLOAT_EQ(client.NavigationAgent()->speed(), 4.0f);
    auto& epic = world().Create("epic").AddComponent<TestEpicUpgrades>();
    epic.chaos = 0.5f;
    world().Frame();
    // The bonus is a fraction added to the base speed: 4 x (1 + 0.5) = 6. It reaches a client that
    // already exists, one frame after the value changes.
    EXPECT_FLOAT_EQ(client.NavigationAgent()->speed(), 6.0f);
    // Used as a plain factor, -1 would give 4 x (1 - 1) = 0 and stop the client. The base speed of
    // 4 shows that the value is treated as no bonus.
    epic.chaos = -1.0f;  // no bonus record: no bonus
    world().Frame();
    EXPECT_FLOAT_EQ(client.NavigationAgent()->speed(), 4.0f);
}

TEST_F(AgentsTest, ItemsPartialItemsParticlesAndPalette) {
    LoadLevel();
    ClientAgent& client = AddClient({0, 0, -5});
    platform::GameObject& cup = Child(client, "Cup");
    platform::GameObject& tray = Child(client, "Tray");
    client.SetCurrentActiveItem(AgentItem::ItemType::Cup);
    EXPECT_TRUE(cup.activeSelf());
    EXPECT_FALSE(tray.activeSelf());
    client.SetCurrentActiveItem(AgentItem::ItemType::None);
    EXPECT_FALSE(cup.activeSelf());
    ASSERT_NE(client.LastUsedItem(), nullptr);
    EXPECT_EQ(client.LastUsedItem()->type, AgentItem::ItemType::Cup) << "None keeps the last";

    client.SetPartialItemGroupActive(AgentItem::ItemType::RestaurantTray, PartialItemGroup::Group2,
                                     false);
    EXPECT_TRUE(Child(client, "Food").activeSelf());
    EXPECT_FALSE(Child(client, "Drink").activeSelf());
    // The group is looked up under the given item, so a request for the cup must leave the tray's
    // food as it was.
    client.SetPartialItemGroupActive(AgentItem::ItemType::Cup, PartialItemGroup::Group1, false);
    EXPECT_TRUE(Child(client, "Food").activeSelf()) << "the cup has no partial items";
    client.SetAllPartialItemGroupsDisabled(AgentItem::ItemType::RestaurantTray);
    EXPECT_FALSE(Child(client, "Food").activeSelf());

    client.PlayParticles(ClientAgentParticles::ParticleType::Pay, 0.5f);
    auto* pay = Child(client, "PayParticles").GetComponent<platform::ParticleSystem>();
    EXPECT_TRUE(pay->IsPlaying());
    EXPECT_FLOAT_EQ(pay->startDelay(), 0.5f);
    client.PlayParticles(ClientAgentParticles::ParticleType::EmojiTeeth, 0);  // not carried

    const glm::vec4 head =
        Child(client, "Head").GetComponent<platform::PrimitiveRenderer>()->Color();
    const glm::vec4 body =
        Child(client, "Body").GetComponent<platform::PrimitiveRenderer>()->Color();
    // The colour is picked at random, so either palette entry is accepted, but head and body must
    // share one pick.
    EXPECT_EQ(head, body);
    EXPECT_TRUE(head == glm::vec4(1, 0, 0, 1) || head == glm::vec4(0, 1, 0, 1));

    client.SetRenderersEnabled(false);
    for (const platform::Renderer* renderer : client.Renderers()) {
        EXPECT_FALSE(renderer->enabled());
    }
    // The exact count also keeps the loop above from passing on an empty list.
    EXPECT_EQ(client.Renderers().size(), 9u) << "inactive ones included";
    client.SetShadowEnabled(false);
    EXPECT_FALSE(Child(client, "Shadow").activeSelf());
    client.SetVipClientIconActive(true);
    EXPECT_TRUE(Child(client, "VipIcon").activeSelf());
}

TEST_F(AgentsTest, WalkingClientsFaceTheirWayAndAnimateTheirWalkStyle) {
    LoadLevel();
    ClientAgent& client = AddClient({0, 0, -10});
    client.SetWalkStateType(ClientAgent::WalkAnimationStateType::WalkCrawling);
    client.NavigationAgent()->SetDestination({10, 0, -10});
    world().Frames(10);
    EXPECT_TRUE(client.IsWalking());
    // The forward vector has length 1, so an x above 0.9 means a heading within about 26 degrees
    // of +x. Ten frames are allowed for the turn.
    EXPECT_GT(client.transform().forward().x, 0.9f) << "facing +x, the way it walks";
    EXPECT_EQ(client.ActiveWalkStateType(), ClientAgent::WalkAnimationStateType::WalkCrawling);
    world().Frames(2);
    // The animator may still be blending, in which case the style is the next state and not yet
    // the current one. Both names are accepted, and both are printed on failure.
    EXPECT_TRUE(client.ClientAnimator()->GetNextStateInfo().IsName("WalkCrawling") ||
                client.ClientAnimator()->GetCurrentStateInfo().IsName("WalkCrawling"))
        << client.ClientAnimator()->GetCurrentStateInfo().name << " / "
        << client.ClientAnimator()->GetNextStateInfo().name;
    ASSERT_TRUE(RunUntil([&] { return !client.IsWalking(); }));
    client.ResetWalkStateType();
    EXPECT_EQ(client.ActiveWalkStateType(), ClientAgent::WalkAnimationStateType::None);

    // A waiting client can be put straight onto its place in the line.
    ProgressableObjective& spot = Spot(0);
    AddQueuedClient(spot, 1.0f);
    client.SetProgressableObjective(&spot, false);
    world().Frame();
    // The client has to be in the line first, hence the frame before this call. Walking could not
    // pass the check: at speed 4 one frame covers only about 0.13 units.
    client.ForceSetQueuePosition();
    world().Frame();
    EXPECT_LT(FlatDistance(client.transform().position(), spot.GetQueuePosition(1)), 0.3f);
}

}  // namespace
}  // namespace agentstest
