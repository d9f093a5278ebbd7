// The demon spawner: its two tracks, the capacity ordinary clients use up (meteor and VIP
// escorts do not), the places held for arriving clients, the saved levels and the reset for the
// next resort.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <vector>

#include "agents/DemonsTestWorld.h"
#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SceneEvent.h"
#include "economy/GameController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "sections/DemonSpawnerControllerEvent.h"

namespace demonstest {
namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::Gameplay::DemonSpawnerControllerEvent;

// Both handlers write the same `payload`, so it holds the sender of the latest event of either
// kind. `std::any_cast` throws unless the event carries exactly a `DemonSpawner*`, which makes a
// change of the payload's type show up here.
struct UpgradeEvents {
    int count = 0;
    int sinners = 0;
    DemonSpawner* payload = nullptr;
    void OnCount(const std::any& value) {
        ++count;
        payload = std::any_cast<DemonSpawner*>(value);
    }
    void OnSinners(const std::any& value) {
        ++sinners;
        payload = std::any_cast<DemonSpawner*>(value);
    }
};

// The expected numbers come from the Cave record: five prices give five levels, each level adds
// six demons, and sinners start at 8 a minute with 0.8 more per level.
TEST_F(DemonsTest, TheTracksStopAtTheirMaximumAndEveryUpgradeIsAnnounced) {
    LoadResort();
    UpgradeEvents events;
    EventsController::RegisterListener(DemonSpawnerControllerEvent::DemonsCountLevelUpgraded,
                                       &events, &UpgradeEvents::OnCount);
    EventsController::RegisterListener(DemonSpawnerControllerEvent::SinnersLevelUpgraded, &events,
                                       &UpgradeEvents::OnSinners);
    DemonsSpawnerController& demons = Demons();
    EXPECT_EQ(demons.GetTotalDemonsCount(), 6);
    EXPECT_EQ(demons.GetFreeDemonsCount(), 6);
    EXPECT_DOUBLE_EQ(demons.GetDemonsUpgradeCost(), 50);
    demons.UpgradeLevel();
    EXPECT_EQ(demons.GetTotalDemonsCount(), 12);
    EXPECT_DOUBLE_EQ(demons.GetDemonsUpgradeCost(), 1000);
    // The track already stands at level 2, so three of these calls reach level 5 and the other
    // three change nothing. With the first upgrade that makes the seven events counted below.
    for (int i = 0; i < 6; ++i) {
        demons.UpgradeLevel();
    }
    EXPECT_EQ(Spawner().Level(), 5) << "as many levels as demon prices";
    EXPECT_TRUE(Spawner().HasMaxLevel());
    EXPECT_EQ(events.count, 7) << "announced at the maximum too";
    EXPECT_EQ(events.payload, &Spawner());

    EXPECT_FLOAT_EQ(demons.GetSinnersEntryPerMinute(), 8.0f);
    demons.UpgradeSinnersLevel();
    EXPECT_FLOAT_EQ(demons.GetSinnersEntryPerMinute(), 8.8f);
    // Setting the level directly raises no event. Of the two calls that follow, the first goes
    // from 99 to 100 and the second stays there but is still announced, so with the earlier
    // upgrade the count is 3.
    Spawner().SetSinnersLevel(99);
    demons.UpgradeSinnersLevel();
    demons.UpgradeSinnersLevel();
    EXPECT_EQ(Spawner().SinnersLevel(), 100);
    EXPECT_TRUE(Spawner().HasMaxSinnersLevel());
    EXPECT_EQ(events.sinners, 3);
    // `events` is a local registered by its address, so both listeners have to go before the test
    // returns, each with the same event, object and method it was registered with.
    EventsController::UnregisterListener(DemonSpawnerControllerEvent::DemonsCountLevelUpgraded,
                                         &events, &UpgradeEvents::OnCount);
    EventsController::UnregisterListener(DemonSpawnerControllerEvent::SinnersLevelUpgraded, &events,
                                         &UpgradeEvents::OnSinners);
}

TEST_F(DemonsTest, OrdinaryClientsUseUpTheDemonsWhileMeteorAndVipEscortsDoNot) {
    LoadResort();
    DemonsSpawnerController& demons = Demons();
    std::vector<ClientAgent*> ordinary;
    // Six escorts are exactly the capacity of level 1, which brings the free count to 0 and the
    // occupancy to 6/6.
    for (int i = 0; i < 6; ++i) {
        ordinary.push_back(&SpawnWalker({-10.0f + 2.0f * static_cast<float>(i), 0, -10}));
        Escort(*ordinary.back());
    }
    EXPECT_EQ(demons.GetFreeDemonsCount(), 0);
    EXPECT_FLOAT_EQ(demons.GetDemonsOccupancyRateValue(), 1.0f);
    EXPECT_EQ(demons.GetDemonsOccupancyRateString(), "100%");

    ClientAgent& late = SpawnWalker({0, 0, -14});
    demons.StartClientBehaviourAction(late);
    // Three frames outlast the two-frame "ashore" action, so an empty log means the client's
    // sequence was not even begun, not just that it is unfinished.
    world().Frames(3);
    EXPECT_EQ(late.ClientDemonAgent(), nullptr) << "no demon free: the client is not started";
    EXPECT_TRUE(log_.empty());

    // The two flags are set before the demons are spawned. Both spawns succeed with no place free,
    // and neither the list of six nor the free count moves.
    ClientAgent& meteor = SpawnWalker({4, 0, -14});
    meteor.SetIsClientFromMeteor(true);
    ClientAgent& vip = SpawnWalker({8, 0, -14}, Group::VipTemplates);
    vip.SetIsVipClient(true);
    EXPECT_NE(&Escort(meteor), nullptr);
    EXPECT_NE(&Escort(vip), nullptr);
    EXPECT_EQ(demons.DemonsList().size(), 6u);
    EXPECT_EQ(demons.GetFreeDemonsCount(), 0);

    // One escort back in its pool frees a place, and the next arrival gets a demon.
    demons.DemonAgentPool().Release(ordinary[0]->ClientDemonAgent());
    EXPECT_EQ(demons.GetFreeDemonsCount(), 1);
    EXPECT_FLOAT_EQ(demons.GetDemonsOccupancyRateValue(), 5.0f / 6.0f);
    // The same client that was turned away can be started again. Its place is taken inside this
    // call, before any frame runs, and when the demon arrives it replaces the held place instead
    // of using up a second one.
    demons.StartClientBehaviourAction(late);
    EXPECT_EQ(demons.GetFreeDemonsCount(), 0) << "its place is held while it comes ashore";
    ASSERT_TRUE(RunUntil([&late] { return late.ClientDemonAgent() != nullptr; }, 10));
    EXPECT_EQ(demons.GetFreeDemonsCount(), 0);
    EXPECT_EQ(demons.DemonsList().size(), 6u);
}

// Five escorts leave one place of six. Both clients are started before a frame passes, when no new
// demon exists yet, so counting only spawned demons would let both through.
TEST_F(DemonsTest, TwoClientsArrivingTogetherNeverShareTheLastDemon) {
    LoadResort();
    DemonsSpawnerController& demons = Demons();
    for (int i = 0; i < 5; ++i) {
        Escort(SpawnWalker({-10.0f + 2.0f * static_cast<float>(i), 0, -10}));
    }
    ClientAgent& first = SpawnWalker({0, 0, -14});
    ClientAgent& second = SpawnWalker({2, 0, -14});
    demons.StartClientBehaviourAction(first);
    demons.StartClientBehaviourAction(second);
    EXPECT_EQ(demons.GetFreeDemonsCount(), 0);
    world().Frames(6);
    EXPECT_NE(first.ClientDemonAgent(), nullptr);
    EXPECT_EQ(second.ClientDemonAgent(), nullptr);
    EXPECT_EQ(demons.DemonsList().size(), 6u);
    // The single "ashore start" entry shows that the second client's sequence never ran, as
    // opposed to running and failing to get a demon.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "ashore start"), 1);

    // A client that goes back to the pool before its demon came gives its place back.
    demons.DemonAgentPool().Release(first.ClientDemonAgent());
    ClientAgent& third = SpawnWalker({4, 0, -14});
    demons.StartClientBehaviourAction(third);
    EXPECT_EQ(demons.GetFreeDemonsCount(), 0);
    // No frame has run since the third client was started, so it has no demon to release: the
    // count goes from 0 to 1 purely because its held place is dropped.
    Clients().ReleaseClient(third);
    EXPECT_EQ(demons.GetFreeDemonsCount(), 1);
}

TEST_F(DemonsTest, TheLevelsAreSavedAndRestored) {
    SaveController& save = AddSave();
    save.SetData(DemonsSpawnerController::saveKey,
                 nlohmann::ordered_json{{"Level", 3}, {"SinnersLevel", 7}});
    LoadResort();
    EXPECT_EQ(Spawner().Level(), 3);
    EXPECT_EQ(Spawner().SinnersLevel(), 7);
    // Three levels of six demons: the total is worked out from the restored level and is not part
    // of the record.
    EXPECT_EQ(Demons().GetTotalDemonsCount(), 18);

    Demons().UpgradeLevel();
    EventsController::TriggerEvent(
        Brimvale::Controllers::Project::SaveControllerEvent::PrepareSaveData);
    nlohmann::ordered_json stored;
    ASSERT_TRUE(save.TryGetData(DemonsSpawnerController::saveKey, stored));
    // The comparison is on the text, so the order of the keys counts as well as their values.
    // `ordered_json` keeps them as they were inserted.
    EXPECT_EQ(stored.dump(), R"({"Level":4,"SinnersLevel":7})");
}

TEST_F(DemonsTest, ADamagedRecordIsBroughtBackInsideTheTracks) {
    LoadResort();
    struct Case {
        int32_t level, sinners, expectedLevel, expectedSinners;
        bool warned;
    };
    // Levels are held to 1..5 and sinners levels to 1..100, each by itself: in {0, 7} only the
    // level is moved and the 7 survives. A record with both values out of range, such as {-3, 0},
    // still gives one warning, not two.
    for (const Case& c : {Case{2, 40, 2, 40, false}, Case{0, 7, 1, 7, true},
                          Case{-3, 0, 1, 1, true}, Case{99, 500, 5, 100, true}}) {
        platform::LogCapture capture;
        Brimvale::Controllers::Gameplay::DemonsSpawnerControllerSaveData{c.level, c.sinners}
            .RestoreMemento(Demons());
        EXPECT_EQ(Spawner().Level(), c.expectedLevel) << c.level;
        EXPECT_EQ(Spawner().SinnersLevel(), c.expectedSinners) << c.sinners;
        EXPECT_EQ(capture.Count(platform::LogLevel::Warning), c.warned ? 1 : 0) << c.level;
    }
}

TEST_F(DemonsTest, ResettingTheGameTakesTheSpawnerBackToItsFirstLevels) {
    LoadResort();
    EXPECT_EQ(Spawner().Level(), 1) << "no record: a new game";
    // Both tracks are moved off level 1 first, since a reset that did nothing would otherwise
    // pass.
    Spawner().SetLevel(4);
    Spawner().SetSinnersLevel(12);
    auto& game =
        world().Create("game").AddComponent<Brimvale::Controllers::Gameplay::GameController>();
    game.ResetGame();
    EXPECT_EQ(Spawner().Level(), 1);
    EXPECT_EQ(Spawner().SinnersLevel(), 1);
    EXPECT_GT(Demons().ResetOrder(), Registry().ResetOrder()) << "after the sections";
}

TEST_F(DemonsTest, TheCounterShowsTheFreeDemonsEveryTenthFrame) {
    LoadResort();
    ASSERT_TRUE(RunUntil([this] { return !Spawner().CounterText().empty(); }, 12));
    EXPECT_EQ(Spawner().CounterText(), "6");
    // The wait above ends once the text is there. The single frame after this escort must fall
    // short of the next refresh, while the ten after that are sure to contain one.
    Escort(SpawnWalker({0, 0, -14}));
    world().Frame();
    EXPECT_EQ(Spawner().CounterText(), "6") << "not refreshed before the tenth frame";
    world().Frames(10);
    EXPECT_EQ(Spawner().CounterText(), "5");
}

}  // namespace
}  // namespace demonstest
