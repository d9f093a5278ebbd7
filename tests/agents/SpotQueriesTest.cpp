// The registry's spot lookups for routing and the rebalancing of queues after a stands upgrade.

#include <gtest/gtest.h>

#include <set>

#include "agents/AgentsTestWorld.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

using Brimvale::Data::SectionType;

// Five rakes stands exist, and the two upgrades decide how many of them take part. The queues are
// filled by hand so that each lookup has one predictable answer.
TEST_F(AgentsTest, SpotLookupsOfferOnlyWorkingStandsAndPreferShortQueues) {
    auto& registry = LoadLevel();
    registry.UpgradeStandsLevel(&Stands());
    registry.UpgradeStandsLevel(&Stands());  // stands 0-2 work, 3-4 do not
    AddQueuedClient(Spot(0), 1.0f);
    AddQueuedClient(Spot(0), 2.0f);
    AddQueuedClient(Spot(2), 3.0f);
    // Queues now hold 2, 0 and 1 clients, so stand 1 is the shortest. Stands 3 and 4 are empty
    // too, but they do not work and must not win.
    EXPECT_EQ(registry.GetProgressableObjective(SectionType::Rakes, false), &Spot(1));
    AddQueuedClient(Spot(1), 4.0f);
    // Counts are now 2, 1 and 1: stands 1 and 2 tie, and the earlier one is taken.
    EXPECT_EQ(registry.GetProgressableObjective(SectionType::Rakes, false), &Spot(1))
        << "the first of equals";
    std::set<Modules::Tessel::IProgressableObjective*> drawn;
    // With an even draw among three stands, the chance that sixty draws miss one is far below one
    // in a million, so the full set can be demanded.
    for (int i = 0; i < 60; ++i) {
        drawn.insert(registry.GetProgressableObjective(SectionType::Rakes, true));
    }
    EXPECT_EQ(drawn,
              (std::set<Modules::Tessel::IProgressableObjective*>{&Spot(0), &Spot(1), &Spot(2)}));
    EXPECT_EQ(registry.GetProgressableStandObjective(SectionType::Rakes, 4), &Spot(4))
        << "active or not";
    // Stand indexes run from 0 to 4; one past the last gives null.
    EXPECT_EQ(registry.GetProgressableStandObjective(SectionType::Rakes, 5), nullptr);

    EXPECT_EQ(registry.GetLeastOccupancyProgressableObjectiveExcept({SectionType::ParkEntrance}),
              &Spot(1));
    // With the rakes excluded, only the entrance's first spot is expected, which makes a random
    // lookup testable by equality.
    EXPECT_EQ(registry.GetRandomProgressableObjectiveExcept({SectionType::Rakes}),
              Entrance().ProgressableObjectives()[0]);
    EXPECT_EQ(registry.GetLeastOccupancyProgressableObjectiveExcept(
                  {SectionType::Rakes, SectionType::ParkEntrance}),
              nullptr);

    platform::LogCapture capture;
    EXPECT_EQ(registry.GetProgressableObjective(SectionType::Bow, false), nullptr);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Info, "IProgressableSection not found."));
}

TEST_F(AgentsTest, AStandsUpgradeMovesTheLastWaitingClientsToTheEmptyStand) {
    auto& registry = LoadLevel();
    ProgressableObjective& busy = Spot(0);
    std::vector<ClientAgent*> clients;
    for (int i = 0; i < 6; ++i) {
        // Each client is created on the place it will hold, so one frame is enough for all six to
        // count as queued.
        clients.push_back(&AddClient(busy.GetQueuePosition(i)));
        clients.back()->SetProgressableObjective(&busy, false);
    }
    world().Frame();
    ASSERT_EQ(busy.ClientsCount(), 6);
    busy.SetCurrentAgent(*clients[5]);  // the last in line is being served: it stays
    RecordingAction& look = AddAction("look");
    Spot(1).SetActionBeforeGoToQueue(&look);

    registry.UpgradeStandsLevel(&Stands());  // average (6 + 0) / 2 = 3
    // Three must leave. Counting from the back and passing over the served client 5, they are 4, 3
    // and 2; the rest keep their order.
    EXPECT_EQ(busy.GetClients(), (std::vector<ClientAgent*>{clients[0], clients[1], clients[5]}));
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(clients[static_cast<size_t>(i)]->ProgressableTarget(), &Spot(1))
            << "sent at once, its before-queue action skipped";
        EXPECT_EQ(clients[static_cast<size_t>(i)]->PreviousProgressableTarget(), &busy);
    }
    EXPECT_TRUE(log_.empty());
    world().Frame();
    EXPECT_EQ(Spot(1).ClientsCount(), 3);

    // The next stand: (3 + 3 + 0) / 3 = 2 moves, one from each full queue.
    registry.UpgradeStandsLevel(&Stands());
    world().Frame();
    EXPECT_EQ(Spot(2).ClientsCount(), 2);
    // Six clients in all, two of them moved on, leave four between the first two stands.
    EXPECT_EQ(busy.ClientsCount() + Spot(1).ClientsCount(), 4);

    // Empty queues: nothing to move.
    registry.UpgradeStandsLevel(&Entrance());
    world().Frame();
    for (const auto* spot : Entrance().ProgressableObjectives()) {
        EXPECT_EQ(spot->ClientsCount(), 0);
    }
    registry.ShuffleClientsInQueues(nullptr);
}

}  // namespace
}  // namespace agentstest
