/*
 * Builds a small park for the routing tests from JSON texts written to a content folder, so
 * sections, stands, exit and clients come up through the same loading path as shipped content. The
 * constructor writes the files, loads the data and registers the components; LoadLevel must then
 * run before a test asks for sections, spots or clients. Actions named in the templates record
 * services and departures through static pointers into the fixture's vectors, which TourOf and
 * HasLeft read back. The destructor clears those pointers and the other shared state for the next
 * test.
 */
#include "agents/RoutingTestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "economy/GameController.h"
#include "lab/GameHost.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimationComponents.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/RegisterNavigationComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "sections/IProgressableSection.h"
#include "sections/SectionBase.h"
#include "ui/GameComponents.h"

namespace routingtest {

using Brimvale::EventsController;
using nlohmann::json;

namespace {

// The profits 1, 10, 20 and 30 differ, so an amount paid tells which section earned it, and the
// lifts have no profit entry at all. Each maxStands of 2 matches the two stands that Model builds,
// and the sceneTemplates names must match the files written in the constructor.
constexpr const char* kData = R"({
  "ClientsData": [
    {"name": "Clients", "clientSpeed": 8, "clientsQueueSpacing": 1, "clientsInQueueRow": 10,
     "maxWaitInQueueTime": 1000, "clientsObjectiveCount": 3, "timeAfterClientChangeQueue": 100,
     "minClientsToChangeQueue": 100, "texturePalette": ""}
  ],
  "SectionData": [
    {"name": "Entrance", "Guid": "rt-entrance", "type": "ParkEntrance", "isBoughtOnStart": true,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 1, "baseProfitUpgradeCost": 10,
        "profitUpgradeCostMultiplier": 2, "bonusDatas": [{"level": 1, "sceneTemplates": ["M_Entrance"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 2, "standsPrices": [1]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 0.3,
        "processingLevelBonusMultiplier": 1, "baseProcessingUpgradeCost": 1,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 5}]},
    {"name": "Bricks", "Guid": "rt-bricks", "type": "Bricks", "isBoughtOnStart": true,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 10, "baseProfitUpgradeCost": 10,
        "profitUpgradeCostMultiplier": 2, "bonusDatas": [{"level": 1, "sceneTemplates": ["M_Bricks"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 2, "standsPrices": [1]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 0.5,
        "processingLevelBonusMultiplier": 1, "baseProcessingUpgradeCost": 1,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 5}]},
    {"name": "Rakes", "Guid": "rt-rakes", "type": "Rakes", "isBoughtOnStart": true,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 20, "baseProfitUpgradeCost": 10,
        "profitUpgradeCostMultiplier": 2, "bonusDatas": [{"level": 1, "sceneTemplates": ["M_Rakes"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 2, "standsPrices": [1]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 0.5,
        "processingLevelBonusMultiplier": 1, "baseProcessingUpgradeCost": 1,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 5}]},
    {"name": "Tomato", "Guid": "rt-tomato", "type": "TomatoThrow", "isBoughtOnStart": true,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 30, "baseProfitUpgradeCost": 10,
        "profitUpgradeCostMultiplier": 2, "bonusDatas": [{"level": 1, "sceneTemplates": ["M_Tomato"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 2, "standsPrices": [1]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 0.5,
        "processingLevelBonusMultiplier": 1, "baseProcessingUpgradeCost": 1,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 5}]},
    {"name": "Lifts", "Guid": "rt-lifts", "type": "Lifts", "buyPrice": 100,
     "upgradeDatas": [
       {"kind": "UpgradeStandsData", "maxStands": 2, "standsPrices": [1]},
       {"kind": "UpgradeLiftsProcessingData", "baseProcessingTime": 0.5,
        "baseProcessingUpgradeCost": 1, "processingUpgradeCostMultiplier": 2,
        "bonusDatas": [{"level": 1, "sceneTemplates": ["M_Lifts"]}]},
       {"kind": "UpgradeLiftsQueueData", "upgradeCost": [1, 2, 3]}]}
  ],
  "DemonsSpawnerData": [{"name": "Spawner", "demonAgentTemplate": "Demon"}]
})";

// The ground reaches beyond every line, the exit and its destroy point.
constexpr const char* kLevel = R"({
  "name": "RoutingLevel",
  "children": [
    {"name": "Controller", "components": [{"type": "SectionsController"}]},
    {"name": "Wallet", "components": [{"type": "GameController"}]},
    {"name": "Ground", "position": [0, -0.5, -5],
     "components": [{"type": "NavMeshSource", "size": [80, 1, 70]}]},
    {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.35,
                                           "agentHeight": 1.6}]},
    {"name": "Entrance", "position": [0, 0, -20],
     "components": [{"type": "SectionParkEntrance", "data": "Entrance"}]},
    {"name": "Bricks", "position": [-12, 0, 0], "components": [{"type": "SectionUniversal", "data": "Bricks"}]},
    {"name": "Rakes", "position": [0, 0, 0], "components": [{"type": "SectionUniversal", "data": "Rakes"}]},
    {"name": "Tomato", "position": [12, 0, 0], "components": [{"type": "SectionUniversal", "data": "Tomato"}]},
    {"name": "Lifts", "position": [0, 0, 14], "components": [{"type": "SectionLifts", "data": "Lifts"}]},
    {"id": "cave", "name": "Cave", "position": [-30, 0, -30],
     "components": [{"type": "DemonSpawner", "data": "Spawner"},
                    {"type": "DemonsSpawnerController", "demonSpawner": "cave"}]},
    {"id": "parkArea", "name": "ParkArea", "position": [-25, 0, 24],
     "components": [{"type": "BoxCollider", "size": [6, 0.2, 6], "isTrigger": true}]},
    {"name": "SpawnRanges",
     "components": [{"type": "RandomClientsSpawnRanges", "boxColliders": ["parkArea"]}]},
    {"id": "exit", "name": "Exit", "position": [25, 0, -20],
     "components": [{"type": "NonSectionUsableObjective", "objectiveType": "ExitFromPark",
                     "useActions": ["walkOut", "leave"]}],
     "children": [
       {"id": "exitPoint", "name": "ExitPoint", "position": [5, 0, 0]},
       {"id": "walkOut", "name": "WalkOut",
        "components": [{"type": "GoToExitFromParkWhenFree", "clientDestroyLocator": "exitPoint",
                        "nonSectionUsableObjective": "exit"}]},
       {"id": "leave", "name": "Leave", "components": [{"type": "LeaveParkAction", "exit": "exit"}]}]}
  ]
})";

// Two stands along x, each line running back towards -z; every stand logs its services and
// sends its clients on. The lifts' stand is approached through their waiting line.
json Model(const std::string& name, bool lifts) {
    // The ids given to children here are what the components' fields refer to, so renaming one
    // means changing its references too.
    json children = json::array();
    // In these nested braces, a list whose elements are all pairs starting with a string becomes a
    // JSON object, and any other list becomes an array. The extra pair of braces around a
    // component's object is what makes "components" an array of one.
    children.push_back(
        {{"id", "next"}, {"name", "Next"}, {"components", {{{"type", "GoToNextTargetOrExit"}}}}});
    children.push_back(
        {{"id", "log"}, {"name", "Log"}, {"components", {{{"type", "TourLogAction"}}}}});
    if (lifts) {
        // The waiting line runs across x from -3 to 3, six units in front of the section. With the
        // lifts at z = 14 in the level, clients wait at z = 8.
        children.push_back({{"id", "p1"}, {"name", "LineStart"}, {"position", {-3, 0, -6}}});
        children.push_back({{"id", "p2"}, {"name", "LineEnd"}, {"position", {3, 0, -6}}});
        children.push_back(
            {{"id", "line"},
             {"name", "Line"},
             {"components", {{{"type", "LineLocator"}, {"p1", "p1"}, {"p2", "p2"}}}}});
        // A recording action stands in for the angry particles, so a test can count "angry start"
        // in the fixture's log.
        children.push_back({{"id", "angry"},
                            {"name", "Angry"},
                            {"components", {{{"type", "RecordingAction"}, {"name", "angry"}}}}});
        children.push_back({{"id", "approach"},
                            {"name", "Approach"},
                            {"components",
                             {{{"type", "GoToLiftsAndCheckQueueOccupacy"},
                               {"lineLocator", "line"},
                               {"playClientAgentParticlesAngry", "angry"}}}}});
    }
    for (int i = 0; i < 2; ++i) {
        const std::string queue = "queue" + std::to_string(i);
        // "log" is listed before "next", so that the service is recorded while the client's
        // previous target is still the stand it just left, before a new target is chosen.
        json spot = {{"type", "ProgressableObjective"},
                     {"queueLocator", queue},
                     {"onStopUseActions", {"log", "next"}}};
        if (lifts) {
            // Each lifts stand shares the one approach action, which runs before a client may join
            // the queue.
            spot["ActionBeforeGoToQueue"] = "approach";
        }
        // The stands come out at x = -2 and x = 2, which leaves four units between their lines.
        // The queue locator lies one unit towards -z, so the first place is in front of the stand
        // and not on it.
        children.push_back(
            {{"name", "Stand_" + std::to_string(i)},
             {"position", {-2 + 4 * i, 0, 0}},
             {"components", {spot}},
             {"children", {{{"id", queue}, {"name", "Queue"}, {"position", {0, 0, -1}}}}}});
    }
    return {{"name", name}, {"children", children}};
}

// Creates the folder first, as a file stream does not, and replaces a file that exists. The stream
// is a temporary, so the text is flushed and the file closed before the function returns.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Takes its delay by value and knows nothing of the client, so the wait can go on after the client
// has been switched off.
platform::Routine LeaveAfter(double seconds) {
    co_await platform::WaitForSeconds(seconds);
}

}  // namespace

// This is a plain function and not a coroutine, so the entry is made when the enumerator is
// requested, before any step of the returned routine. It reads the previous target because the
// client has already given up the stand when the stop-use actions run. Without a target or section
// the entry says None.
platform::Routine TourLogAction::GetActionEnumerator(ClientAgent& agent) {
    const ProgressableObjective* served = agent.PreviousProgressableTarget();
    const auto* section = served != nullptr ? served->ParentSection() : nullptr;
    if (log != nullptr) {
        log->push_back({&agent, section != nullptr ? section->Type() : SectionType::None,
                        static_cast<int>(engine().time().frameCount)});
    }
    return BehaviourAction::GetActionEnumerator(agent);
}

// In the level this reference points back to the exit object that lists the action among its use
// actions.
void LeaveParkAction::Configure(platform::FieldReader& fields) {
    fields.Reference("exit", exit_);
}

// Logging, freeing the exit and switching the client off all happen in the call itself; the
// returned routine is only a wait of one second. The sequence thus outlives the client's
// departure, which is how the exit test can check that its late end leaves the next client's claim
// alone.
platform::Routine LeaveParkAction::GetActionEnumerator(ClientAgent& agent) {
    if (log != nullptr) {
        log->push_back({&agent, static_cast<int>(engine().time().frameCount)});
    }
    // The exit is freed here and not after the wait, so the next client can claim it while this
    // sequence is still running.
    if (exit_ != nullptr) {
        exit_->SetCurrentAgent(nullptr);
    }
    agent.gameObject().SetActive(false);
    return LeaveAfter(1.0);
}

// The order matters: files are written before anything loads them, the data library is shared
// before the engine exists, and component types are registered before LoadLevel instantiates
// templates that name them.
RoutingTest::RoutingTest() {
    // The events controller is global, so listeners from an earlier test have to go before this
    // world adds its own.
    EventsController::Reset();
    const auto root = content_.Path();
    Write(root / "data" / "routing.json", kData);
    Write(root / "templates" / "RoutingLevel.json", kLevel);
    // Only the lifts' model gets the waiting line and the approach action; the other four differ
    // in name alone.
    Write(root / "templates" / "M_Entrance.json", Model("M_Entrance", false).dump());
    Write(root / "templates" / "M_Bricks.json", Model("M_Bricks", false).dump());
    Write(root / "templates" / "M_Rakes.json", Model("M_Rakes", false).dump());
    Write(root / "templates" / "M_Tomato.json", Model("M_Tomato", false).dump());
    Write(root / "templates" / "M_Lifts.json", Model("M_Lifts", true).dump());
    // These two templates are the real ones. copy_file neither creates folders nor overwrites, so
    // it relies on the writes above having made the templates folder and on the root being fresh.
    for (const char* shipped : {"TestClient.json", "Demon.json"}) {
        std::filesystem::copy_file(
            std::filesystem::path(BRIMVALE_CONTENT_DIR) / "templates" / shipped,
            root / "templates" / shipped);
    }
    dataContent_ = std::make_unique<platform::ContentLibrary>(root);
    library_ = Brimvale::Data::DataLibrary::Load(*dataContent_);
    // The shared pointer is a plain one and library_ keeps the ownership, so the destructor has to
    // clear it before the members go.
    Brimvale::Data::DataLibrary::SetShared(library_.get());

    world_ = std::make_unique<testsupport::TestEngine>(root);
    platform::ComponentRegistry& registry = world_->registry();
    Brimvale::RegisterGameComponents(registry);
    // The checks avoid registering a type a second time if the game's own registration has already
    // brought it in.
    if (!registry.Has("NavMeshSurface")) {
        platform::RegisterNavigationComponents(registry);
    }
    if (!registry.Has("Animator")) {
        platform::RegisterAnimationComponents(registry);
    }
    registry.Register<agentstest::RecordingAction>("RecordingAction");
    registry.Register<TourLogAction>("TourLogAction");
    registry.Register<LeaveParkAction>("LeaveParkAction");
    // The engine creates these components from JSON, so a test has no chance to hand them a log.
    // Static pointers give each instance the vectors of the running fixture.
    agentstest::RecordingAction::contentLog = &log_;
    TourLogAction::log = &tour_;
    LeaveParkAction::log = &departures_;
    world_->engine().Facility<platform::TweenSystem>();
    world_->engine().Facility<platform::AnimationSystem>();
    // AddClient gives this one action to every client it creates, so it has to exist before the
    // first of them.
    pay_ = &world_->Create("Pay").AddComponent<Modules::Tessel::Actions::ClientAgentPayAction>();
}

// The log pointers go first, so an action that still runs while the world is torn down finds null
// and records nothing. The world is destroyed while the data library is still shared, as its
// components may use it, and the library's own memory is released only after this body, with the
// members.
RoutingTest::~RoutingTest() {
    agentstest::RecordingAction::contentLog = nullptr;
    TourLogAction::log = nullptr;
    LeaveParkAction::log = nullptr;
    world_.reset();
    Brimvale::Data::DataLibrary::SetShared(nullptr);
    EventsController::Reset();
}

// Checks before each frame, so a condition that already holds costs no frame. With maxFrames of 10
// there are at most 10 frames and 11 checks. Tests may also use the predicate to sample the world
// once per frame, so it should not be called more often than that.
bool RoutingTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        world_->Frame();
    }
    // The loop ends after a frame, and this last check lets what happened in that frame count.
    return done();
}

// Has to come before the accessors and AddClient, which need the sections controller and a built
// navigation mesh.
Brimvale::Controllers::Gameplay::SectionsController& RoutingTest::LoadLevel() {
    if (engine().Instantiate("RoutingLevel") == nullptr) {
        throw std::runtime_error("the routing level could not be instantiated");
    }
    // Sent after the level is instantiated, so the components in it are there to hear it, and
    // before the first frame runs.
    EventsController::TriggerEvent(Brimvale::SceneEvent::EverythingLoaded);
    world_->Frame();  // the mesh is built in the surface's start step
    return Registry();
}

// The accessors from here to Exit throw instead of returning null, so a broken level ends the test
// with a message and callers can use the references directly.
Brimvale::Controllers::Gameplay::SectionsController& RoutingTest::Registry() {
    auto* registry = Brimvale::Controllers::Gameplay::SectionsController::Instance();
    if (registry == nullptr) {
        throw std::runtime_error("no sections controller");
    }
    return *registry;
}

Brimvale::Components::SectionBase& RoutingTest::Section(SectionType type) {
    auto* section = Registry().GetSectionByType(type);
    if (section == nullptr) {
        throw std::runtime_error("no such section");
    }
    return *section;
}

Brimvale::Components::SectionLifts& RoutingTest::Lifts() {
    auto* lifts = dynamic_cast<Brimvale::Components::SectionLifts*>(&Section(SectionType::Lifts));
    if (lifts == nullptr) {
        throw std::runtime_error("no lifts");
    }
    return *lifts;
}

// The stand index counts from zero. at() throws for an index past the end, and a negative one
// turns into a huge size_t and throws as well. A section that has no progressable spots ends in
// the exception below.
ProgressableObjective& RoutingTest::Spot(SectionType type, int stand) {
    const auto* section = dynamic_cast<Brimvale::Components::IProgressableSection*>(&Section(type));
    auto* spot = section != nullptr
                     ? dynamic_cast<ProgressableObjective*>(
                           section->ProgressableObjectives().at(static_cast<size_t>(stand)))
                     : nullptr;
    if (spot == nullptr) {
        throw std::runtime_error("no such spot");
    }
    return *spot;
}

NonSectionUsableObjective& RoutingTest::Exit() {
    auto* exit = engine().FindFirstObjectByType<NonSectionUsableObjective>();
    if (exit == nullptr) {
        throw std::runtime_error("no exit");
    }
    return *exit;
}

// Without a wallet the result is -1, a value distinct from an empty wallet's 0.
double RoutingTest::Money() const {
    const auto* wallet = Brimvale::Controllers::Gameplay::GameController::Instance();
    return wallet != nullptr ? wallet->Money() : -1.0;
}

// The object is placed and its navigation agent warped to the same point, so the two agree before
// the first frame. The point should lie on the level's ground, which spans x from -40 to 40 and z
// from -40 to 30.
ClientAgent& RoutingTest::AddClient(const glm::vec3& at) {
    platform::GameObject* object = engine().Instantiate("TestClient");
    if (object == nullptr) {
        throw std::runtime_error("the test client could not be instantiated");
    }
    object->transform().SetPosition(at);
    auto* client = object->GetComponent<ClientAgent>();
    client->NavigationAgent()->Warp(at);
    client->SetPayBehaviourAction(pay_);
    client->Set(false);
    return *client;
}

// The place is taken from the count before joining and the arrival time from the count after it.
// With two clients in line, the new one stands at place 2, counted from zero, and gets arrival
// time 3. Later calls thus rank behind earlier ones, as long as nobody leaves the line in between.
// The times are small numbers, not the engine's clock.
ClientAgent& RoutingTest::AddQueuedClient(ProgressableObjective& spot) {
    ClientAgent& client = AddClient(spot.GetQueuePosition(spot.ClientsCount()));
    spot.AddClient(client);
    client.SetQueueTimeArrival(static_cast<float>(spot.ClientsCount()));
    return client;
}

// Gives the sections in the order of service, since the log is only appended to. Clients are told
// apart by address, and a section served twice appears twice.
std::vector<SectionType> RoutingTest::TourOf(const ClientAgent& client) const {
    std::vector<SectionType> tour;
    for (const TourStop& stop : tour_) {
        if (stop.client == &client) {
            tour.push_back(stop.section);
        }
    }
    return tour;
}

// True from the moment LeaveParkAction runs for the client, about a second before the exit's
// sequence ends. A client that was merely switched off has no entry and counts as not having left.
bool RoutingTest::HasLeft(const ClientAgent& client) const {
    for (const auto& departure : departures_) {
        if (departure.client == &client) {
            return true;
        }
    }
    return false;
}

}  // namespace routingtest
