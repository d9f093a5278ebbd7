// Arrivals by boat: the route graph, the launch rate from the tutorial step on, one or two
// clients per boat, sailing without overshoot, the shore where clients jump off while a demon
// is free, and the destroy point where the rest go back to the pool.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>
#include <limits>

#include "agents/AgentsTestWorld.h"
#include "agents/BoatAgentEvent.h"
#include "agents/ResortStats.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/arrivals/BoatsController.h"
#include "agents/arrivals/PathWaypoint.h"
#include "agents/arrivals/VehicleSpawnController.h"
#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "agents/props/LineLocator.h"
#include "core/EventsController.h"
#include "data/DataLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialController.h"

namespace agentstest {
namespace {

using Brimvale::EventsController;
using Brimvale::ResortStats;
using Brimvale::Controllers::TutorialController;
using Brimvale::Controllers::TutorialStepType;
using Brimvale::Controllers::Gameplay::BoatsController;
using Brimvale::Controllers::Gameplay::ClientsController;
using Brimvale::Controllers::Gameplay::DemonsSpawnerController;
using Brimvale::Controllers::Gameplay::VehicleSpawnController;

// The sinner rate of 8 a minute gives the interval of 60 / 8 = 7.5 seconds that the launch test
// measures, and boatsSpeed is the speed expected of a launched boat. The harbour refers to both
// records by name.
constexpr const char* kData = R"({
  "ClientsData": [{"name": "BoatClients", "clientSpeed": 4, "clientTemplates": ["TestClient"]}],
  "DemonsSpawnerData": [{"name": "Spawner", "baseSinnersPerMinute": 8, "boatsSpeed": 8,
                         "boatTemplates": ["Boat"]}]
})";

// A river along x at z = 4 (W0 to W4, the shore trigger at W2) and a longer loop to the north;
// the landing segment lies on the ground south of the shore.
constexpr const char* kHarbour = R"({
  "name": "Harbour",
  "children": [
    {"name": "Clients", "components": [{"type": "ClientsController", "data": "BoatClients"}]},
    {"name": "Demons", "components": [{"type": "DemonsSpawnerController", "demonSpawner": "cave"}]},
    {"id": "cave", "name": "Cave", "position": [0, 0, -6],
     "components": [{"type": "DemonSpawner", "data": "Spawner", "initClientAction": "jump",
                     "lineLocator": "landing"}]},
    {"id": "jump", "name": "Jump", "components": [{"type": "JumpFromBoatAction"}]},
    {"id": "landing", "name": "Landing", "components": [{"type": "LineLocator", "p1": "l1", "p2": "l2"}],
     "children": [{"id": "l1", "name": "L1", "position": [-2, 0, 0]},
                  {"id": "l2", "name": "L2", "position": [2, 0, 0]}]},
    {"name": "Vehicles", "components": [{"type": "VehicleSpawnController"},
                                        {"type": "BoatsController", "spawnPoint": "w0",
                                         "tutorialSpawnPoint": "w1", "destroyPoint": "w4"}]},
    {"id": "w0", "name": "W0", "position": [-20, 0, 4], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w1", "w5"]}]},
    {"id": "w1", "name": "W1", "position": [-10, 0, 4], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w2"]}]},
    {"id": "w2", "name": "W2", "position": [0, 0, 4], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w3"]}]},
    {"id": "w3", "name": "W3", "position": [10, 0, 4], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w4"]}]},
    {"id": "w4", "name": "W4", "position": [20, 0, 4], "components": [{"type": "PathWaypoint"}]},
    {"id": "w5", "name": "W5", "position": [-20, 0, 14], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w6"]}]},
    {"id": "w6", "name": "W6", "position": [-5, 0, 14], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w7"]}]},
    {"id": "w7", "name": "W7", "position": [5, 0, 14], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w8"]}]},
    {"id": "w8", "name": "W8", "position": [20, 0, 14], "components": [{"type": "PathWaypoint", "nextWaypoints": ["w4"]}]},
    {"name": "BoatTriggerCollider", "position": [0, 0, 4],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 3, 6]}]}
  ]
})";

// Has internal linkage, like the helper of the same name in the shared fixture's source, so the
// two do not clash when linked together.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Stands in for the upgrade bonuses with one adjustable value. Other bonus types answer 0, and the
// manager query returns false without touching its output argument.
class ArrivalEpicUpgrades : public platform::Component,
                            public Brimvale::Controllers::Gameplay::IEpicUpgradeBonuses {
public:
    float doubleCustomers = 0;
    float GetCurrentBonusValueByType(Brimvale::Data::EpicUpgradeType type) const override {
        return type == Brimvale::Data::EpicUpgradeType::DoubleCustomers ? doubleCustomers : 0.0f;
    }
    bool IsGuardBought() const override { return false; }
    bool TryGetManagerBonusValue(Brimvale::Data::SectionType, float&) const override {
        return false;
    }
};

// Collects boats in the order in which they finish their path. The payload has to be stored as
// exactly a BoatAgent pointer, or the cast throws.
struct BoatEvents {
    std::vector<BoatAgent*> completed;
    void OnCompleted(const std::any& payload) {
        completed.push_back(std::any_cast<BoatAgent*>(payload));
    }
};

class ArrivalTest : public AgentsTest {
protected:
    // Runs after the base constructor, so the engine already exists, but nothing has been
    // instantiated from templates yet; the files added here are in place before LoadHarbour asks
    // for them.
    ArrivalTest() {
        const auto root = content_.Path();
        Write(root / "data" / "arrivals.json", kData);
        Write(root / "templates" / "Harbour.json", kHarbour);
        std::filesystem::copy_file(
            std::filesystem::path(BRIMVALE_CONTENT_DIR) / "templates" / "Boat.json",
            root / "templates" / "Boat.json");
        // The library is loaded again because the first load came before arrivals.json was
        // written. The assignment destroys the earlier library, so the shared pointer must be
        // replaced directly afterwards.
        library_ = Brimvale::Data::DataLibrary::Load(*dataContent_);
        Brimvale::Data::DataLibrary::SetShared(library_.get());
        // A fixed seed makes random choices drawn from the shared generator repeat from run to
        // run.
        platform::Random::Shared().Seed(7);
        // The world owns both components; the raw pointers kept here are valid only as long as it
        // lives.
        epic_ = &world().Create("Epic").AddComponent<ArrivalEpicUpgrades>();
        tutorial_ = &world().Create("Tutorial").AddComponent<TutorialController>();
        EventsController::RegisterListener(Brimvale::BoatAgentEvent::PathCompleted, &boatEvents_,
                                           &BoatEvents::OnCompleted);
    }

    // Runs before the base destructor ends the world and before boatEvents_ is destroyed, so the
    // event controller is not left with a pointer to a dead listener.
    ~ArrivalTest() override {
        EventsController::UnregisterListener(Brimvale::BoatAgentEvent::PathCompleted, &boatEvents_,
                                             &BoatEvents::OnCompleted);
    }

    // The level comes first because the harbour's clients walk on its navigation mesh. The extra
    // frame lets the harbour's components start; the route graph is expected to be ready when this
    // returns.
    void LoadHarbour() {
        LoadLevel();
        if (engine().Instantiate("Harbour") == nullptr) {
            throw std::runtime_error("the harbour could not be instantiated");
        }
        world().Frame();
    }

    // Completes the tutorial step that boat launches wait for. Tests that spawn boats by hand
    // leave this out, so no timed launch disturbs their counts.
    void OpenArrivals() { tutorial_->SetStepAsCompleted(TutorialStepType::ParkEntranceUpgrade); }

    // The instance is dereferenced unchecked, so LoadHarbour must have run before this is used.
    BoatsController& Boats() { return *BoatsController::Instance(); }
    ResortStats& Stats() { return *ResortStats::Current(); }
    // Searches by object name, such as "W0", and not by the lower-case id that links waypoints in
    // the harbour template.
    PathWaypoint& Waypoint(const std::string& name) {
        for (PathWaypoint* waypoint : engine().FindObjectsByType<PathWaypoint>()) {
            if (waypoint->gameObject().name() == name) {
                return *waypoint;
            }
        }
        throw std::runtime_error("no waypoint " + name);
    }

    // Keeps all but `free` demons busy with clients already landed by hand.
    void LeaveFreeDemons(int free) {
        DemonsSpawnerController& demons = *DemonsSpawnerController::Instance();
        // Each pass lands one new client and gives it to a demon, which must lower the free count
        // for the loop to end. Nothing happens if no more than the wanted number are free.
        while (demons.GetFreeDemonsCount() > free) {
            ClientAgent& walker = AddClient({-6, 0, -10});
            demons.StartClientBehaviourAction(walker);
        }
    }

    ArrivalEpicUpgrades* epic_ = nullptr;
    TutorialController* tutorial_ = nullptr;
    BoatEvents boatEvents_;
};

std::vector<std::string> Names(const std::vector<PathWaypoint*>& path) {
    std::vector<std::string> names;
    for (const PathWaypoint* waypoint : path) {
        names.push_back(waypoint->gameObject().name());
    }
    return names;
}

TEST_F(ArrivalTest, TheRouteGraphJoinsTheWaypointsAndAnswersTheShortestDirectedRoute) {
    LoadHarbour();
    const VehicleSpawnController& spawn = *VehicleSpawnController::Instance();
    ASSERT_TRUE(spawn.IsGraphInitialized());
    EXPECT_EQ(spawn.Graph().NodeCount(), 9u);
    // W0 has two outgoing edges, W1, W2, W3 and W5 to W8 have one each, and W4 has none: 2 + 7 =
    // 9.
    EXPECT_EQ(spawn.Graph().EdgeCount(), 9u);
    for (const char* name : {"W0", "W4", "W8"}) {
        // Compares addresses: a node must hold the very waypoint component that carries its id,
        // not merely one of the same name.
        EXPECT_EQ(spawn.Graph().GetItem(Waypoint(name).NodeId()), &Waypoint(name));
    }
    for (const auto& edge : spawn.Graph().OutEdges(Waypoint("W0").NodeId())) {
        EXPECT_EQ(edge.cost, 1);
        EXPECT_EQ(edge.label, "default");
    }

    std::vector<PathWaypoint*> path;
    // Two routes lead from W0 to W4: four edges along the river, or five by way of W5 to W8. At a
    // cost of 1 per edge the river wins.
    ASSERT_TRUE(Boats().TryGetConnection(&Waypoint("W0"), &Waypoint("W4"), path));
    EXPECT_EQ(Names(path), (std::vector<std::string>{"W0", "W1", "W2", "W3", "W4"}));
    // The same vector is passed again on purpose: the answer must replace the earlier route and
    // not be appended to it.
    ASSERT_TRUE(Boats().TryGetConnection(&Waypoint("W5"), &Waypoint("W4"), path));
    EXPECT_EQ(Names(path), (std::vector<std::string>{"W5", "W6", "W7", "W8", "W4"}));
    EXPECT_FALSE(Boats().TryGetConnection(&Waypoint("W4"), &Waypoint("W0"), path))
        << "edges lead one way";
    EXPECT_FALSE(Boats().TryGetConnection(nullptr, &Waypoint("W4"), path));
}

TEST_F(ArrivalTest, TheFirstBoatLeavesInTheFirstFrameAfterTheParkEntranceUpgradeStep) {
    LoadHarbour();
    world().Frames(60);
    EXPECT_EQ(Stats().BoatsLaunched(), 0) << "no boats before the step";
    // The pool is still empty, so boats are created on demand and not in advance.
    EXPECT_EQ(Boats().BoatPool().CountAll(), 0u);

    OpenArrivals();
    // A single frame has to be enough: the first launch does not wait out an interval of 7.5
    // seconds.
    world().Frame();
    EXPECT_EQ(Stats().BoatsLaunched(), 1);
    ASSERT_EQ(Boats().BoatPool().CountActive(), 1u);
}

TEST_F(ArrivalTest, EightSinnersAMinuteLaunchABoatEverySevenAndAHalfSecondsOrAFrameMore) {
    LoadHarbour();
    OpenArrivals();
    std::vector<double> launches;
    int64_t seen = 0;
    // The interval is 225 of these frames. A launch can only happen on a frame, so rounding in the
    // summed time may push it one frame later, which the upper bound below allows for.
    const float frame = 1.0f / 30.0f;
    while (launches.size() < 5) {
        world().Frame(frame);
        // The time is taken after the frame in which the counter rose, so each entry is the end of
        // a launching frame and the differences between entries are whole intervals.
        if (Stats().BoatsLaunched() > seen) {
            seen = Stats().BoatsLaunched();
            launches.push_back(engine().time().time);
        }
        // Five launches need four intervals, about 30 seconds in all; the limit of 60 keeps a
        // missing launch from looping for ever.
        ASSERT_LT(engine().time().time, 60.0) << "too few boats";
    }
    for (size_t i = 1; i < launches.size(); ++i) {
        const double interval = launches[i] - launches[i - 1];
        EXPECT_GE(interval, 7.5 - 1e-4) << "launch " << i;
        EXPECT_LE(interval, 7.5 + frame + 1e-4) << "launch " << i;
    }
}

TEST_F(ArrivalTest, TheDoubleCustomersBonusDecidesBetweenOneAndTwoSeatedClients) {
    LoadHarbour();
    // The bonus acts as a chance: 0 must give one client and 1 must give two on each of six
    // launches, so neither end may depend on the random draw.
    for (const auto& [bonus, expected] : {std::pair{0.0f, size_t{1}}, std::pair{1.0f, size_t{2}}}) {
        epic_->doubleCustomers = bonus;
        for (int launch = 0; launch < 6; ++launch) {
            // No frame runs inside these loops, so boats stay active at the start point and are
            // not returned to the pool between launches. This is also why the position can be
            // compared with an exact distance of zero.
            BoatAgent* boat = Boats().SpawnBoatWithClient(false);
            ASSERT_NE(boat, nullptr);
            ASSERT_EQ(boat->ClientAgents().size(), expected) << "bonus " << bonus;
            EXPECT_TRUE(boat->gameObject().activeInHierarchy());
            EXPECT_EQ(
                glm::distance(boat->transform().position(), Waypoint("W0").transform().position()),
                0.0f);
            for (size_t i = 0; i < expected; ++i) {
                ClientAgent* client = boat->ClientAgents()[i];
                EXPECT_EQ(client->ClientBoatAgent(), boat);
                // Client i sits on seat i, as a child of the seat with no offset, so it moves
                // along with the boat.
                EXPECT_EQ(client->transform().parent(), &boat->SeatOf(static_cast<int>(i)));
                EXPECT_EQ(client->transform().localPosition(), glm::vec3(0.0f));
                // An enabled navigation agent would steer the transform itself and work against
                // the seat it is parented to.
                EXPECT_FALSE(client->NavigationAgent()->enabled()) << "it rides, it does not walk";
            }
            EXPECT_EQ(Names(boat->Path()),
                      (std::vector<std::string>{"W0", "W1", "W2", "W3", "W4"}));
            EXPECT_EQ(boat->TargetWaypoint(), &Waypoint("W4"));
            EXPECT_FLOAT_EQ(boat->Speed(), 8.0f) << "the spawner's boat speed";
        }
    }
    EXPECT_NE(Boats().BoatPool().CountAll(), 0u);
}

TEST_F(ArrivalTest, TheTutorialBoatStartsAtItsOwnPoint) {
    LoadHarbour();
    // Works without OpenArrivals, since the call launches directly. The route begins at W1, the
    // harbour's tutorialSpawnPoint, and the launch is counted like an ordinary one.
    BoatAgent* boat = VehicleSpawnController::Instance()->ForceTutorialSpawnBoat();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->transform().position(), Waypoint("W1").transform().position());
    EXPECT_EQ(Names(boat->Path()), (std::vector<std::string>{"W1", "W2", "W3", "W4"}));
    EXPECT_EQ(Stats().BoatsLaunched(), 1);
}

TEST_F(ArrivalTest, ABoatNeverOvershootsAWaypointHoweverLongTheFrame) {
    LoadHarbour();
    LeaveFreeDemons(0);  // everybody rides to the end
    BoatAgent* boat = Boats().SpawnBoatWithClient(false);
    ASSERT_NE(boat, nullptr);
    // Taken before sailing, because the boat's list is empty at the end. The pointer stays usable
    // since a released client is switched off and kept in the pool.
    ClientAgent* client = boat->ClientAgents().at(0);
    std::vector<std::string> stops;
    for (int frame = 0; frame < 12 && boatEvents_.completed.empty(); ++frame) {
        // At speed 8 a frame of 100 seconds would cover 800 units, while the waypoints are 10
        // apart, so only a stop at each waypoint keeps the boat on its route.
        world().Frame(100.0);
        for (const char* name : {"W0", "W1", "W2", "W3", "W4"}) {
            if (boat->transform().position() == Waypoint(name).transform().position()) {
                stops.push_back(name);
            }
        }
        // The waypoints lie at different places, so a frame adds at most one name; a count that
        // falls behind means the boat stopped between two of them.
        ASSERT_EQ(stops.size(), static_cast<size_t>(frame + 1))
            << "every frame ends exactly on a waypoint";
    }
    // A frame that reaches a waypoint ends on it; the next one drops it without moving.
    EXPECT_EQ(stops,
              (std::vector<std::string>{"W0", "W1", "W1", "W2", "W2", "W3", "W3", "W4", "W4"}));
    EXPECT_EQ(boatEvents_.completed, std::vector<BoatAgent*>{boat});
    EXPECT_TRUE(boat->PathCompleted());
    EXPECT_FALSE(boat->gameObject().activeSelf()) << "back in the pool";
    EXPECT_TRUE(boat->ClientAgents().empty());
    EXPECT_FALSE(client->gameObject().activeSelf()) << "its client went back to the pool";
    EXPECT_EQ(client->transform().parent(), nullptr);
    EXPECT_EQ(client->ClientBoatAgent(), nullptr);
    // A client carried to the destroy point counts as turned away.
    EXPECT_EQ(Stats().ClientsTurnedAway(), 1);
}

TEST_F(ArrivalTest, WithoutARouteABoatStaysWhereItIsLaunchedWithItsClientsAboard) {
    LoadHarbour();
    LeaveFreeDemons(0);
    BoatAgent* first = Boats().SpawnBoatWithClient(false);
    // The river is 40 units long, so at speed 8 the trip takes about 5 seconds, or 150 frames of
    // 1/30 second; 600 leaves ample room. Waiting for the release puts a used boat with an old
    // route into the pool.
    ASSERT_TRUE(RunUntil([&] { return !first->gameObject().activeSelf(); }, 600));

    // The capture has to exist before the spawn, which is when the warning is logged.
    platform::LogCapture log;
    // The end of the river leads nowhere: no route from there to the start.
    Boats().SetPoints(&Waypoint("W4"), nullptr, &Waypoint("W0"));
    BoatAgent* boat = Boats().SpawnBoatWithClient(false);
    ASSERT_EQ(boat, first) << "the pooled boat is used again";
    EXPECT_TRUE(boat->Path().empty()) << "its old route is forgotten";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no route"));
    // These 3 seconds would carry a sailing boat 24 units, so an old route still in use would show
    // clearly in the position.
    world().Frames(90);
    EXPECT_EQ(boat->transform().position(), Waypoint("W4").transform().position());
    EXPECT_TRUE(boat->gameObject().activeSelf());
    ASSERT_EQ(boat->ClientAgents().size(), 1u);
    EXPECT_EQ(boat->ClientAgents()[0]->transform().parent(), &boat->SeatOf(0));
    EXPECT_TRUE(boat->ClientAgents()[0]->gameObject().activeInHierarchy());
}

TEST_F(ArrivalTest, OfTwoClientsAndOneFreeDemonOneJumpsAshoreAndTheOtherRidesToTheEnd) {
    LoadHarbour();
    LeaveFreeDemons(1);
    epic_->doubleCustomers = 1.0f;
    BoatAgent* boat = Boats().SpawnBoatWithClient(false);
    ASSERT_NE(boat, nullptr);
    ASSERT_EQ(boat->ClientAgents().size(), 2u);
    // Both pointers are taken while the two are aboard, because the boat's list shrinks as soon as
    // one is accepted ashore.
    ClientAgent* first = boat->ClientAgents()[0];
    ClientAgent* second = boat->ClientAgents()[1];

    // The shore lies 20 units from the start, about 2.5 seconds at speed 8, well within the 300
    // frames.
    ASSERT_TRUE(RunUntil([&] { return boat->ClientAgents().size() < 2; }, 300));
    EXPECT_EQ(boat->ClientAgents(), std::vector<ClientAgent*>{second});
    EXPECT_EQ(first->ClientBoatAgent(), nullptr);
    EXPECT_EQ(Stats().ClientsArrived(), 1);
    // The second client already counts as turned away at the shore, when no demon is free for it,
    // although it is still aboard and is released only at the destroy point.
    EXPECT_EQ(Stats().ClientsTurnedAway(), 1);
    EXPECT_EQ(DemonsSpawnerController::Instance()->GetFreeDemonsCount(), 0);

    world().Frames(6);  // 0.2 s: still turning towards the jump point, seated
    // Leaving the boat's client list comes before leaving the seat: the client is no longer a
    // passenger in the list, yet it stays parented to seat 0 until the jump itself begins.
    EXPECT_EQ(first->transform().parent(), &boat->SeatOf(0));
    ASSERT_TRUE(RunUntil([&] { return first->transform().parent() == nullptr; }, 30));
    EXPECT_FALSE(first->NavigationAgent()->enabled()) << "in the air";
    // Being back on the navigation mesh marks the landing; the agent stays disabled for the time
    // in the air.
    ASSERT_TRUE(RunUntil([&] { return first->NavigationAgent()->isOnNavMesh(); }, 60));
    const glm::vec3 landed = first->transform().position();
    EXPECT_NEAR(landed.z, 0.0f, 0.1f) << "on the landing segment";
    // The landing segment runs from x = -2 to 2 at z = 0, and both checks allow 0.1 beyond it.
    EXPECT_LE(std::abs(landed.x), 2.1f);
    EXPECT_TRUE(first->gameObject().activeInHierarchy());

    ASSERT_TRUE(RunUntil([&] { return !boat->gameObject().activeSelf(); }, 600));
    EXPECT_FALSE(second->gameObject().activeSelf()) << "released at the destroy point";
    EXPECT_TRUE(first->gameObject().activeSelf()) << "ashore, it stays in the resort";
    EXPECT_EQ(Stats().BoatsLaunched(), 1);
}

TEST_F(ArrivalTest, ASpawnControllerOnceSwitchedOffLaunchesNoMore) {
    LoadHarbour();
    OpenArrivals();
    world().Frame();
    ASSERT_EQ(Stats().BoatsLaunched(), 1);
    VehicleSpawnController& spawn = *VehicleSpawnController::Instance();
    spawn.SetEnabled(false);
    // Switching the controller off drops its route graph at once, without waiting for a frame.
    EXPECT_FALSE(spawn.IsGraphInitialized());
    world().Frames(30);
    spawn.SetEnabled(true);
    // 300 frames are 10 seconds, longer than the launch interval of 7.5, so a controller that had
    // resumed would have sent a second boat by now.
    world().Frames(300);
    EXPECT_EQ(Stats().BoatsLaunched(), 1);
}

}  // namespace
}  // namespace agentstest
