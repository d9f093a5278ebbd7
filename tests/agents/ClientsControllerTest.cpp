// The clients controller: spawning from the pool and the VIP templates, the pooled state, the
// waiting counts for the views, the saved crowd and its return at the next load, the random
// park spots and the tutorial's first clients.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <set>

#include "agents/DemonsTestWorld.h"
#include "agents/clients/RandomClientsSpawnRanges.h"
#include "agents/clients/TutorialSpawnerController.h"
#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SceneEvent.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "tutorial/TutorialController.h"

namespace demonstest {
namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::TutorialStepType;

// Counts how often the pointer occurs in the list. Only addresses are compared, so the client
// itself is not read.
int Count(const std::vector<ClientAgent*>& clients, const ClientAgent* client) {
    return static_cast<int>(std::count(clients.begin(), clients.end(), client));
}

TEST_F(DemonsTest, ClientsComeFromThePoolAndVipClientsFromTheirOwnTemplates) {
    LoadResort();
    ClientsController& clients = Clients();
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The point and the turn are passed straight through to the client. Its navigation agent stays
    // disabled, so it is not moved onto the walkable ground.
    ClientAgent* client = clients.SpawnClient({2, 0, -12}, turned, Group::DefaultTemplates);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->gameObject().name(), "TestClient");
    EXPECT_TRUE(client->gameObject().activeInHierarchy());
    EXPECT_FALSE(client->NavigationAgent()->enabled()) << "placed freely";
    EXPECT_LT(glm::distance(client->transform().position(), glm::vec3(2, 0, -12)), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(client->transform().rotation(), turned)), 1.0f, 1e-4f);
    EXPECT_FALSE(client->gameObject().transform().Find("VipIcon")->gameObject().activeSelf());
    EXPECT_EQ(clients.Agents(), std::vector<ClientAgent*>{client});

    // Back in the pool: inactive, off the list, and off the boat it sat in.
    platform::GameObject& boat = world().Create("boat");
    // The client is attached to another object before the release, because a pooled client that
    // kept its parent would go on moving with the boat.
    client->transform().SetParent(&boat.transform(), true);
    clients.ReleaseClient(*client);
    EXPECT_FALSE(client->gameObject().activeInHierarchy());
    EXPECT_EQ(client->transform().parent(), nullptr);
    EXPECT_TRUE(clients.Agents().empty());
    EXPECT_EQ(clients.ClientAgentsPool().CountInactive(), 1u);

    // A VIP is made from the VIP templates although an ordinary client waits in the pool, and
    // destroyed when it is released.
    ClientAgent* vip = clients.SpawnClient({4, 0, -12}, glm::quat(1, 0, 0, 0), Group::VipTemplates);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->gameObject().name(), "TestVip");
    EXPECT_EQ(clients.CurrentTemplateSpawnGroup(), Group::VipTemplates);
    EXPECT_TRUE(vip->gameObject().transform().Find("VipIcon")->gameObject().activeSelf());
    // The count is still 1, so the VIP did not take the ordinary client that was waiting.
    EXPECT_EQ(clients.ClientAgentsPool().CountInactive(), 1u);
    // The flag is set before the release because this part is about the release of a VIP client,
    // which must not end in the pool.
    vip->SetIsVipClient(true);
    // The reference turns false when its object is destroyed, which a raw pointer could not show.
    // The object survives until the end of the frame, so the check comes after one.
    const platform::Ref<ClientAgent> vipLife(vip);
    clients.ReleaseClient(*vip);
    EXPECT_EQ(Count(clients.Agents(), vip), 0);
    world().Frame();
    EXPECT_FALSE(vipLife) << "destroyed at the end of the frame";
    // The pool has only ever held the ordinary client; the VIP was not counted in it at any time.
    EXPECT_EQ(clients.ClientAgentsPool().CountAll(), 1u);
}

TEST_F(DemonsTest, AClientTakenAgainFromThePoolKeepsNothingOfItsPreviousLife) {
    LoadResort();
    ClientAgent& client = SpawnWalker({0, 0, -10});
    Escort(client);
    client.SetVipClientIconActive(true);
    client.SetIsClientFromMeteor(true);
    client.SetTravelledObjectivesCount(2);
    client.SetIsTravelledObjectivesReseted(true);
    client.SetProgressableObjective(&Spot(2), false);
    // The line is joined in an update, not in the call that sets the target, so a few frames pass
    // before the release. The assertion makes sure there is a line to leave.
    world().Frames(3);
    ASSERT_TRUE(Spot(2).ContainsClientAgent(client));
    Clients().ReleaseClient(client);
    EXPECT_FALSE(Spot(2).ContainsClientAgent(client)) << "it left the queue";

    ClientAgent* again =
        Clients().SpawnClient({3, 0, -10}, glm::quat(1, 0, 0, 0), Group::DefaultTemplates);
    // It must be the very same object. With a new client all the checks below would pass without
    // showing that the old state was cleared.
    ASSERT_EQ(again, &client);
    EXPECT_EQ(again->ClientDemonAgent(), nullptr);
    EXPECT_EQ(again->ProgressableTarget(), nullptr);
    EXPECT_EQ(again->PotentialProgressableTarget(), nullptr);
    EXPECT_EQ(again->PreviousProgressableTarget(), nullptr);
    EXPECT_FALSE(again->IsClientFromMeteor());
    EXPECT_FALSE(again->IsVipClient());
    EXPECT_FALSE(again->IsTravelledObjectivesReseted());
    EXPECT_EQ(again->TravelledObjectivesCount(), 0);
    EXPECT_FALSE(again->WaitsInQueue());
    EXPECT_FALSE(again->gameObject().transform().Find("VipIcon")->gameObject().activeSelf());
    // The list holds the client exactly once, so the release took it out and the second spawn did
    // not add it twice.
    EXPECT_EQ(Clients().Agents(), std::vector<ClientAgent*>{again});
}

TEST_F(DemonsTest, WaitingCountsTakeOnlyClientsThatReachedTheirLine) {
    LoadResort();
    // The upgrade comes first because the table below also uses entrance stand 1, and the lookup
    // throws when that index is out of range.
    Registry().UpgradeStandsLevel(&Entrance());
    auto entranceSpot = [this](int stand) {
        return dynamic_cast<ProgressableObjective*>(
            Entrance().ProgressableObjectives().at(static_cast<size_t>(stand)));
    };
    // Where each client queues and whether it has reached its place in the line.
    struct Waiter {
        ProgressableObjective* spot;
        bool arrived;
    };
    const Waiter waiters[] = {{entranceSpot(0), true},  {entranceSpot(0), true},
                              {entranceSpot(0), false}, {entranceSpot(1), true},
                              {&Spot(0), true},         {&Spot(1), false}};
    float x = -12;
    for (const Waiter& w : waiters) {
        ClientAgent& client = SpawnWalker({x, 0, -16});
        x += 2;
        // The client is put into the line by hand and nobody walks there. The test runs no frames
        // of its own after this, so the arrival time set below is what separates waiting clients
        // from those still on their way.
        w.spot->AddClient(client);
        client.SetProgressableObjective(w.spot, false);
        if (w.arrived) {
            client.SetQueueTimeArrival(1.0f);
        }
    }
    SpawnWalker({x, 0, -16});  // between targets
    const ClientsController& clients = Clients();
    // Two at entrance stand 0, one at entrance stand 1 and one at Spot(0) make 4. The two without
    // an arrival time and the one without a target are left out.
    EXPECT_EQ(clients.GetClientsCountWaitsInQueue(), 4);
    EXPECT_EQ(clients.GetClientsCountWaitsInQueue(&Entrance(), 0), 2);
    EXPECT_EQ(clients.GetClientsCountWaitsInQueue(&Entrance(), 1), 1);
    // The answer is the two clients at entrance stand 0, although the stands were asked for. The
    // client at Spot(0) is not among them, or the count would be 3.
    EXPECT_EQ(clients.GetClientsCountWaitsInQueue(&Stands(), 0), 2)
        << "the section argument is not compared: only stands with their own processing count";
    // Both entrance stands together: 2 + 1 = 3, without the client that has not arrived.
    EXPECT_EQ(clients.GetTotalClientsCountWaitsInParkEntranceQueue(), 3);
}

TEST_F(DemonsTest, TheSavedCrowdIsHalfTheDemonCapacity) {
    SaveController& save = AddSave();
    LoadResort();
    // The number follows from the spawner's level and not from the clients present, as none are
    // spawned here. The capacities are 6, 12 and 18, and half of each is stored.
    for (const auto& [level, expected] : {std::pair{1, 3}, std::pair{2, 6}, std::pair{3, 9}}) {
        Spawner().SetLevel(level);
        // The controller writes its data in answer to this event, so it is raised after each
        // change of level and before the save is read.
        EventsController::TriggerEvent(
            Brimvale::Controllers::Project::SaveControllerEvent::PrepareSaveData);
        nlohmann::ordered_json stored;
        ASSERT_TRUE(save.TryGetData(ClientsController::saveKey, stored));
        // Comparing the text fixes the key name and the whole layout, which a check of the number
        // alone would not.
        EXPECT_EQ(stored.dump(),
                  "{\"PreviousSessionAgentsCount\":" + std::to_string(expected) + "}");
        EXPECT_EQ(Clients().PreviousSessionAgentsCount(), expected);
    }
}

TEST_F(DemonsTest, TheCrowdReturnsHalfASecondAfterLoadingOnceTheEntranceWasUpgraded) {
    // The save is filled before the resort is loaded, because the controller takes the stored
    // count over while loading.
    SaveController& save = AddSave();
    save.SetData(ClientsController::saveKey,
                 nlohmann::ordered_json{{"PreviousSessionAgentsCount", 4}});
    auto& tutorial = AddTutorial();
    LoadResort();
    EXPECT_EQ(Clients().PreviousSessionAgentsCount(), 4);

    // Before the tutorial's park-entrance upgrade nobody returns, whatever was saved.
    Clients().ForceSpawnPreviousSessionClients();
    EXPECT_TRUE(Clients().Agents().empty());

    tutorial.SetStepAsCompleted(TutorialStepType::ParkEntranceUpgrade);
    // This event starts the half-second delay. Twelve frames are 0.4 s, too early, and six more
    // make 0.6 s, past it.
    EventsController::TriggerEvent(Brimvale::SceneEvent::PostEverythingLoaded);
    world().Frames(12);
    EXPECT_TRUE(Clients().Agents().empty()) << "not before half a second";
    world().Frames(6);
    ASSERT_EQ(Clients().Agents().size(), 4u);
    const glm::vec3 spawnPoint(-12, 0, -20);
    for (const ClientAgent* client : Clients().Agents()) {
        EXPECT_LT(glm::distance(client->transform().position(), spawnPoint), 0.01f);
    }

    // A damaged count never brings more clients than there are demons.
    save.SetData(ClientsController::saveKey,
                 nlohmann::ordered_json{{"PreviousSessionAgentsCount", 100000}});
    // The new count was stored after loading, so the event is raised again to make the controller
    // read it.
    EventsController::TriggerEvent(Brimvale::SceneEvent::EverythingLoaded);
    platform::LogCapture capture;
    Clients().ForceSpawnPreviousSessionClients();
    // The four clients already there stay, and the request for 100000 is cut to the 6 demons of
    // the capacity, with a warning.
    EXPECT_EQ(Clients().Agents().size(), 4u + 6u);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "exceed"));
}

TEST_F(DemonsTest, ARandomParkSpotIsTheWalkablePointNearestARandomPointOfAnArea) {
    LoadResort();
    platform::GameObject& lawn = world().Create("lawn");
    lawn.transform().SetPosition({-10, 0, 0});
    lawn.AddComponent<platform::BoxCollider>().SetSize({4, 2, 6});
    platform::GameObject& offMap = world().Create("offMap");
    offMap.transform().SetPosition({80, 0, 0});
    offMap.AddComponent<platform::BoxCollider>().SetSize({2, 2, 2});

    // With no colliders configured there is no area to choose from, and the client must stay where
    // it is.
    auto& none = Configured<RandomClientsSpawnRanges>(nlohmann::json::object());
    ClientAgent& client = SpawnWalker({0, 0, -10});
    none.SetAgentRandomPosition(client);
    world().Frame();
    EXPECT_LT(FlatDistance(client.transform().position(), glm::vec3(0, 0, -10)), 0.01f);

    auto& lawns =
        Configured<RandomClientsSpawnRanges>({{"boxColliders", {"lawn"}}}, {{"lawn", &lawn}});
    // The point is random, so several are drawn. The box is centred at x = -10 with sizes 4 and 6,
    // which gives x from -12 to -8 and z from -3 to 3, plus a hundredth of tolerance.
    for (int i = 0; i < 5; ++i) {
        lawns.SetAgentRandomPosition(client);
        world().Frame();
        const glm::vec3 at = client.transform().position();
        EXPECT_TRUE(at.x >= -12.01f && at.x <= -7.99f && at.z >= -3.01f && at.z <= 3.01f) << i;
    }
    // No distance limit: an area beside the map still finds the edge of the ground.
    auto& far =
        Configured<RandomClientsSpawnRanges>({{"boxColliders", {"offMap"}}}, {{"offMap", &offMap}});
    far.SetAgentRandomPosition(client);
    world().Frame();
    // The box lies around x = 80, beyond the ground, so the nearest walkable point is at the
    // ground's edge on that side and not inside the box.
    EXPECT_GT(client.transform().position().x, 29.0f);
}

TEST_F(DemonsTest, TheTutorialSpawnerBringsOneClientPerFrameAndStartsIt) {
    LoadResort();
    platform::GameObject& range = world().Create("range");
    range.transform().SetPosition({0, 0, -20});
    range.AddComponent<platform::BoxCollider>().SetSize({6, 2, 4});
    auto& start = AddAction("start");
    auto& spawner = Configured<TutorialSpawnerController>(
        {{"spawnRange", "range"}, {"startBehaviourAction", "start"}},
        {{"range", &range}, {"start", &start.gameObject()}});
    spawner.SpawnCustomers(4);
    EXPECT_EQ(Clients().Agents().size(), 1u) << "the first at once";
    world().Frame();
    EXPECT_EQ(Clients().Agents().size(), 2u);
    // One client came at once and one in the frame before. Two of these three frames bring the
    // rest, and the spare one shows that the spawner stops at four.
    world().Frames(3);
    ASSERT_EQ(Clients().Agents().size(), 4u);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "start start"), 4);
    for (const ClientAgent* client : Clients().Agents()) {
        const glm::vec3 at = client->transform().position();
        EXPECT_TRUE(std::abs(at.x) <= 3.01f && std::abs(at.z + 20) <= 2.01f);
        const glm::vec3 forward = client->transform().forward();
        // Yaw is measured from +z, so x comes first: a forward of (1, 0, 0) gives 90 degrees. The
        // value is then compared with its nearest whole number.
        const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        EXPECT_NEAR(yaw, std::round(yaw), 1e-2f) << "a whole-degree heading";
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    }
}

TEST_F(DemonsTest, APaletteTextureIsOneOfThePalettesColours) {
    LoadResort();
    std::set<std::string> seen;
    // Forty draws from two colours make it practically certain that both turn up. Comparing the
    // whole set also rules out a third value.
    for (int i = 0; i < 40; ++i) {
        seen.insert(Clients().GetRandomPaletteTexture());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"#FF0000", "#00FF00"}));
}

}  // namespace
}  // namespace demonstest
