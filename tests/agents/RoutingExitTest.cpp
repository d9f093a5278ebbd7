// The exit spot and the other non-section lookups: clients walk out one at a time per exit, a
// client released on its way frees the exit, the use sequence runs on the spot, and the lookups
// log what they do not find.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/geometric.hpp>

#include "agents/ResortStats.h"
#include "agents/RoutingTestWorld.h"
#include "agents/props/LineLocator.h"
#include "agents/routing/GoToNextTargetOrExit.h"
#include "agents/routing/UsableObjectiveQueries.h"
#include "agents/routing/UseNonSectionUsableObjectiveAction.h"
#include "agents/routing/UseUsableSectionAction.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace routingtest {
namespace {

using Brimvale::UsableObjectiveQueries;
using Modules::Tessel::NonUsableObjectiveType;

// One change of the exit's holder, with the frame in which the polling in the test below first saw
// it.
struct Claim {
    ClientAgent* client;
    int frame;
};

// The test watches the exit through the predicate handed to RunUntil, which runs before each
// frame, so a claim is noted at the next check after it is made.
TEST_F(RoutingTest, TheExitServesOneClientAtATime) {
    LoadLevel();
    NonSectionUsableObjective& exit = Exit();
    std::vector<ClientAgent*> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(&AddClient({2.0f * static_cast<float>(i), 0, -32}));
    }
    // All three ask in the same frame, so the exit has to put them in an order by itself.
    for (ClientAgent* client : clients) {
        exit.Use(*client, nullptr);
    }
    std::vector<Claim> claims;
    int walkingBesideTheHolder = 0;
    const bool done = RunUntil(
        [&] {
            ClientAgent* holder = exit.CurrentAgent();
            // A claim is added only when the holder differs from the last one noted. Frames in
            // which nobody holds the exit add nothing, and a holder seen for a hundred frames
            // still counts once.
            if (holder != nullptr && (claims.empty() || claims.back().client != holder)) {
                claims.push_back({holder, FrameCount()});
            }
            // Whoever holds the exit is the only client on its way out.
            for (ClientAgent* client : clients) {
                // Clients that have left are inactive, because LeaveParkAction switches their
                // object off. What remains is those still waiting, and a path on one of them means
                // it walks while another has the claim.
                if (client != holder && client->gameObject().activeInHierarchy()) {
                    walkingBesideTheHolder += client->NavigationAgent()->hasPath() ? 1 : 0;
                }
            }
            return departures_.size() == clients.size();
        },
        1800);
    ASSERT_TRUE(done);
    EXPECT_EQ(walkingBesideTheHolder, 0)
        << "a sequence that ends a second after its client left keeps the next one's claim";
    // This has to stop the test on failure, since the loop indexes departures_ by the claim's
    // index. The predicate has already ensured three departures.
    ASSERT_EQ(claims.size(), 3u) << "each claims the exit once";
    std::set<ClientAgent*> claimed;
    for (size_t i = 0; i < claims.size(); ++i) {
        claimed.insert(claims[i].client);
        EXPECT_EQ(departures_[i].client, claims[i].client)
            << "they leave in the order they claimed";
        if (i > 0) {
            // The same frame is allowed, because LeaveParkAction logs the departure and frees the
            // exit in one call.
            EXPECT_GE(claims[i].frame, departures_[i - 1].frame)
                << "the next walks out only once the one before has left";
        }
    }
    // Three claims by three different clients rule out a sequence such as first, second, first,
    // which would also give three entries.
    EXPECT_EQ(claimed.size(), 3u);
}

// The first client claims the exit and is switched off before LeaveParkAction runs for it, so the
// claim must be given up by some other way than that action.
TEST_F(RoutingTest, AClientReleasedOnItsWayOutFreesTheExit) {
    LoadLevel();
    NonSectionUsableObjective& exit = Exit();
    ClientAgent& first = AddClient({0, 0, -32});
    ClientAgent& second = AddClient({2, 0, -32});
    exit.Use(first, nullptr);
    exit.Use(second, nullptr);
    ASSERT_TRUE(RunUntil([&] { return exit.CurrentAgent() == &first; }, 10));
    // Ten frames put the client well into its use sequence, while the walk to the exit is still
    // far from done.
    world_->Frames(10);
    first.gameObject().SetActive(false);  // back to its pool on the way
    ASSERT_TRUE(RunUntil([&] { return exit.CurrentAgent() == &second; }, 5));
    ASSERT_TRUE(RunUntil([&] { return HasLeft(second); }, 900));
    // HasLeft reads the log that LeaveParkAction writes. It is checked after the second client has
    // gone, which gives a sequence of the first that was still running time to show itself.
    EXPECT_FALSE(HasLeft(first)) << "a released client gets no further use actions";
}

TEST_F(RoutingTest, AfterTheSecondTourTheClientLeavesThroughAnExitOrStaysReportedWithoutOne) {
    LoadLevel();
    auto& next =
        world_->Create("Next").AddComponent<Modules::Tessel::Actions::GoToNextTargetOrExit>();
    ClientAgent& leaving = AddClient({20, 0, -25});
    // Three equals clientsObjectiveCount in the test data, and the flag says the count was already
    // reset once. Together they put the client at the end of its second tour.
    leaving.SetTravelledObjectivesCount(3);
    leaving.SetIsTravelledObjectivesReseted(true);
    Modules::Tessel::BehaviourAction::StartAction(leaving, &next);
    ASSERT_TRUE(RunUntil([&] { return HasLeft(leaving); }, 600));

    // With its object inactive the exit is no longer found, which gives the case without an exit
    // in the same level.
    Exit().gameObject().SetActive(false);
    ClientAgent& stranded = AddClient({20, 0, -25});
    stranded.SetTravelledObjectivesCount(3);
    stranded.SetIsTravelledObjectivesReseted(true);
    platform::LogCapture capture;
    const platform::RoutineHandle routing =
        Modules::Tessel::BehaviourAction::StartAction(stranded, &next);
    // No frame has run since the start, so the lookup and its message belong to the action's first
    // step.
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Info, "NonSectionUsableObjective not found."));
    ASSERT_TRUE(RunUntil([&] { return !routing.IsRunning(); }, 3));
    EXPECT_EQ(stranded.ProgressableTarget(), nullptr) << "it stays where it is";
    // Exactly one, so the client that left through the exit earlier was not counted as stuck.
    EXPECT_EQ(Brimvale::ResortStats::Of(&engine())->StuckCount(), 1);
}

TEST_F(RoutingTest, TheLookupsFindSpotsByTypeAndLogWhatTheyDoNotFind) {
    LoadLevel();
    EXPECT_EQ(UsableObjectiveQueries::NonSectionUsableObjectives(),
              std::vector<NonSectionUsableObjective*>{&Exit()});
    EXPECT_EQ(UsableObjectiveQueries::GetNonSectionUsableObjectiveByType(
                  NonUsableObjectiveType::ExitFromPark),
              &Exit());
    // The level has a single exit, so even the random lookup has one possible answer.
    EXPECT_EQ(UsableObjectiveQueries::GetRandomNonSectionUsableObjectiveByType(
                  NonUsableObjectiveType::ExitFromPark),
              &Exit());
    // The capture starts after the successful lookups, so the messages checked below come from the
    // failing ones.
    platform::LogCapture capture;
    EXPECT_EQ(
        UsableObjectiveQueries::GetNonSectionUsableObjectiveByType(NonUsableObjectiveType::None),
        nullptr);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Info, "NonSectionUsableObjective not found."));
    // The level does have a Bricks section, so it is the lack of a usable spot in it that gives
    // null here.
    EXPECT_EQ(UsableObjectiveQueries::GetRandomUsableObjective(SectionType::Bricks), nullptr);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Info, "IUsableSection not found."));

    // The use actions: a section's queue-less spot (none exist) and the exit by type.
    ClientAgent& client = AddClient({20, 0, -25});
    auto& useSection = world_->Create("UseSection")
                           .AddComponent<Modules::Tessel::Actions::UseUsableSectionAction>();
    const platform::RoutineHandle section =
        Modules::Tessel::BehaviourAction::StartAction(client, &useSection);
    world_->Frame();
    EXPECT_FALSE(section.IsRunning()) << "one frame";
    auto& useExit =
        world_->Create("UseExit")
            .AddComponent<Modules::Tessel::Actions::UseNonSectionUsableObjectiveAction>();
    // The type has to be set before the action starts, as it selects which spot the action looks
    // up.
    useExit.SetType(NonUsableObjectiveType::ExitFromPark);
    Modules::Tessel::BehaviourAction::StartAction(client, &useExit);
    ASSERT_TRUE(RunUntil([&] { return HasLeft(client); }, 600));
}

TEST_F(RoutingTest, ALineLocatorGivesPointsAlongItsSegment) {
    LoadLevel();
    platform::GameObject& holder = world_->Create("Line");
    // The holder stands off the segment: at x = 7 the segment has z = 3.5, not 7. The fallback
    // point therefore cannot be mistaken for a point between the ends.
    holder.transform().SetPosition({7, 0, 7});
    platform::GameObject& a = world_->Create("A");
    platform::GameObject& b = world_->Create("B");
    a.transform().SetPosition({0, 0, 0});
    b.transform().SetPosition({10, 0, 5});
    auto& line = holder.AddComponent<LineLocator>();
    EXPECT_EQ(line.GetRandomPoint(), glm::vec3(7, 0, 7)) << "without both ends: its own place";
    line.SetEnds(&a.transform(), &b.transform());
    // The two start at the wrong ends of the range, so the first sample replaces both unless it
    // lies at an end itself.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 point = line.GetRandomPoint();
        // End B is at x = 10 and z = 5, so x / 10 is the fraction of the way and z must be five
        // times that. A point at x = 4 gives 0.4 and needs z = 2.
        const float along = point.x / 10.0f;
        EXPECT_NEAR(point.z, 5.0f * along, 1e-4f) << "on the segment";
        lowest = std::min(lowest, along);
        highest = std::max(highest, along);
    }
    // Over 200 even draws, missing the lowest or highest tenth has a chance of less than one in a
    // hundred million, so the random test stays stable.
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
}

}  // namespace
}  // namespace routingtest
