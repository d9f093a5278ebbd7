/*
 * Writes balance records, a level and two generated section models as JSON into a temporary
 * folder, then starts an engine on that folder and hands the tests references into it. Data goes
 * from the embedded text to files, from the files to the shared data library and the templates,
 * and becomes live objects once LoadLevel has run, which the section lookups and client helpers
 * depend on. Recording actions and event listeners write into members of the fixture, so the
 * destructor cuts those links and ends the world before the members go away.
 */
#include "agents/AgentsTestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "agents/AgentComponents.h"
#include "agents/ClientAgentEvent.h"
#include "agents/ProgressableStateEvent.h"
#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "platform/anim/RegisterAnimationComponents.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/RegisterNavigationComponents.h"
#include "platform/render/RegisterEngineComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "sections/SectionComponents.h"

namespace agentstest {

using Brimvale::EventsController;
using nlohmann::json;

namespace {

// The record names "Stands" and "Entrance" are the keys that the level's "data" fields refer to,
// and each sceneTemplates entry must match a template file written by the fixture. Stands moves
// from ModelA to ModelB at level 3; Entrance has ModelA alone.
constexpr const char* kData = R"({
  "ClientsData": [
    {"name": "Clients", "clientSpeed": 4, "clientsQueueSpacing": 1, "clientsInQueueRow": 4,
     "maxWaitInQueueTime": 10, "clientsObjectiveCount": 3, "timeAfterClientChangeQueue": 2,
     "minClientsToChangeQueue": 3, "texturePalette": "#FF0000, #00FF00"}
  ],
  "SectionData": [
    {"name": "Stands", "Guid": "sec-stands", "type": "Rakes", "isBoughtOnStart": true,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 10, "baseProfitUpgradeCost": 10,
        "profitUpgradeCostMultiplier": 2,
        "bonusDatas": [{"level": 1, "sceneTemplates": ["ModelA"]},
                       {"level": 3, "sceneTemplates": ["ModelB"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 5, "standsPrices": [1, 2, 3, 4]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 2,
        "processingLevelBonusMultiplier": 1, "baseProcessingUpgradeCost": 1,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 5}]},
    {"name": "Entrance", "Guid": "sec-entrance", "type": "ParkEntrance", "isBoughtOnStart": true,
     "upgradeDatas": [
       {"kind": "UpgradeProfitData", "baseProfit": 1, "baseProfitUpgradeCost": 10,
        "profitUpgradeCostMultiplier": 2,
        "bonusDatas": [{"level": 1, "sceneTemplates": ["ModelA"]}]},
       {"kind": "UpgradeStandsData", "maxStands": 5, "standsPrices": [1, 2, 3, 4]},
       {"kind": "UpgradeProcessingData", "baseProcessingTime": 1,
        "processingLevelBonusMultiplier": 1, "baseProcessingUpgradeCost": 1,
        "processingUpgradeCostMultiplier": 2, "maxProcessingLevel": 5}]}
  ]
})";

// The ground reaches far to -z so that lines and spawn points stay on the mesh.
constexpr const char* kLevel = R"({
  "name": "AgentsLevel",
  "children": [
    {"name": "Controller", "components": [{"type": "SectionsController"}]},
    {"name": "Ground", "position": [0, -0.5, -10],
     "components": [{"type": "NavMeshSource", "size": [60, 1, 80]}]},
    {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.35,
                                           "agentHeight": 1.6}]},
    {"name": "Stands", "position": [0, 0, 10], "components": [{"type": "SectionUniversal", "data": "Stands"}]},
    {"name": "Entrance", "position": [0, 0, -30], "components": [{"type": "SectionParkEntrance", "data": "Entrance"}]}
  ]
})";

// Stand 0 of ModelA hands a client over on a model swap; stand 0 of ModelB takes it on.
json Model(const std::string& name) {
    json stands = json::array();
    // Five stands match the maxStands of 5 in the records. With x = -6 + 3 * i they stand at -6,
    // -3, 0, 3 and 6, and each queue locator lies one unit towards -z from its stand.
    for (int i = 0; i < 5; ++i) {
        const std::string queue = "queue" + std::to_string(i);
        // The extra brace level around a component or child is what makes nlohmann::json build an
        // array holding one object; with one level fewer it would be a bare object.
        json stand = {
            {"name", "Stand_" + std::to_string(i)},
            {"position", {-6 + 3 * i, 0, 0}},
            {"components", {{{"type", "ProgressableObjective"}, {"queueLocator", queue}}}},
            {"children", {{{"id", queue}, {"name", "Queue"}, {"position", {0, 0, -1}}}}}};
        if (i == 0 && name == "ModelA") {
            stand["components"].push_back({{"type", "InvokeExtraActionsOnNewModel"}});
        }
        if (i == 0 && name == "ModelB") {
            // The two action lists refer by id to the children added just below, so the ids
            // "change" and "stop" have to stay the same in both places.
            stand["components"].push_back({{"type", "NewModelExtraActions"},
                                           {"onChangeModelExtraActions", {"change"}},
                                           {"onStopUseExtraActions", {"stop"}}});
            stand["children"].push_back(
                {{"id", "change"},
                 {"name", "Change"},
                 {"components", {{{"type", "RecordingAction"}, {"name", "change"}}}}});
            stand["children"].push_back(
                {{"id", "stop"},
                 {"name", "Stop"},
                 {"components", {{{"type", "RecordingAction"}, {"name", "stop"}}}}});
        }
        stands.push_back(stand);
    }
    return {{"name", name}, {"children", stands}};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight afterwards.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The waiting half of a RecordingAction, kept as a free coroutine whose arguments are copied into
// its frame, so it does not depend on the action after a wait. The log is only pointed to and must
// outlive the routine. Both waits apply in turn: with frames = 2 and seconds = 0.5 it passes two
// frames, then half a second, then logs the end.
platform::Routine Record(std::string name, int frames, float seconds,
                         std::vector<std::string>* log) {
    for (int i = 0; i < frames; ++i) {
        co_await platform::NextFrame();
    }
    if (seconds > 0) {
        co_await platform::WaitForSeconds(seconds);
    }
    if (log != nullptr) {
        log->push_back(name + " end");
    }
}

}  // namespace

// Reads only the name and the frame count; seconds and work keep their defaults for actions built
// from content. The log pointer is copied here, so contentLog must be set before a template with
// this component is instantiated.
void RecordingAction::Configure(platform::FieldReader& fields) {
    fields.Field("name", name);
    fields.Field("frames", frames);
    log = contentLog;
}

// This is a plain function and not a coroutine, so the start entry and the work callback happen
// during the call itself, before the returned routine is first resumed.
platform::Routine RecordingAction::GetActionEnumerator(ClientAgent& agent) {
    if (log != nullptr) {
        log->push_back(name + " start");
    }
    if (work) {
        work(agent);
    }
    return Record(name, frames, seconds, log);
}

void ServiceEvents::Listen() {
    EventsController::RegisterListener(Brimvale::ProgressableStateEvent::Started, this,
                                       &ServiceEvents::OnStarted);
    EventsController::RegisterListener(Brimvale::ProgressableStateEvent::Completed, this,
                                       &ServiceEvents::OnCompleted);
    EventsController::RegisterListener(Brimvale::ClientAgentEvent::ProgressCompleted, this,
                                       &ServiceEvents::OnClientCompleted);
}

// Mirrors Listen registration by registration; an event added there needs its counterpart here,
// since the listeners hold a raw pointer to this object.
void ServiceEvents::Forget() {
    EventsController::UnregisterListener(Brimvale::ProgressableStateEvent::Started, this,
                                         &ServiceEvents::OnStarted);
    EventsController::UnregisterListener(Brimvale::ProgressableStateEvent::Completed, this,
                                         &ServiceEvents::OnCompleted);
    EventsController::UnregisterListener(Brimvale::ClientAgentEvent::ProgressCompleted, this,
                                         &ServiceEvents::OnClientCompleted);
}

void ServiceEvents::OnStarted(const std::any& payload) {
    started.push_back(std::any_cast<ClientAgent*>(payload));
}

void ServiceEvents::OnCompleted(const std::any& payload) {
    completed.push_back(std::any_cast<ClientAgent*>(payload));
}

// std::any_cast matches the stored type exactly, so the payload must be held as a SectionBase
// pointer; one stored as a derived section pointer would throw std::bad_any_cast. A null section
// is not counted.
void ServiceEvents::OnClientCompleted(const std::any& payload) {
    if (std::any_cast<Brimvale::Components::SectionBase*>(payload) != nullptr) {
        ++sectionPayloads;
    }
}

AgentsTest::AgentsTest() {
    EventsController::Reset();
    const auto root = content_.Path();
    Write(root / "data" / "agents.json", kData);
    Write(root / "templates" / "AgentsLevel.json", kLevel);
    Write(root / "templates" / "ModelA.json", Model("ModelA").dump());
    Write(root / "templates" / "ModelB.json", Model("ModelB").dump());
    // copy_file does not create directories; the templates folder exists by now because Write made
    // it.
    std::filesystem::copy_file(
        std::filesystem::path(BRIMVALE_CONTENT_DIR) / "templates" / "TestClient.json",
        root / "templates" / "TestClient.json");
    dataContent_ = std::make_unique<platform::ContentLibrary>(root);
    library_ = Brimvale::Data::DataLibrary::Load(*dataContent_);
    Brimvale::Data::DataLibrary::SetShared(library_.get());

    world_ = std::make_unique<testsupport::TestEngine>(root);
    platform::ComponentRegistry& registry = world_->registry();
    platform::RegisterEngineComponents(registry);
    // One component type stands for its whole group here: the group is registered only if the
    // engine registration has not already brought that type in.
    if (!registry.Has("NavMeshAgent")) {
        platform::RegisterNavigationComponents(registry);
    }
    if (!registry.Has("Animator")) {
        platform::RegisterAnimationComponents(registry);
    }
    Brimvale::RegisterSectionComponents(registry);
    Brimvale::RegisterAgentComponents(registry);
    registry.Register<RecordingAction>("RecordingAction");
    RecordingAction::contentLog = &log_;
    world_->engine().Facility<platform::AnimationSystem>();
    events_.Listen();
}

// Listeners go first, so events raised during teardown are not recorded. The world is reset by
// hand because log_ and events_ are declared after it and would otherwise be destroyed while its
// components still point at the log. The shared library is withdrawn only once no component is
// left to read it.
AgentsTest::~AgentsTest() {
    RecordingAction::contentLog = nullptr;
    events_.Forget();
    world_.reset();
    Brimvale::Data::DataLibrary::SetShared(nullptr);
    EventsController::Reset();
}

// Failures throw because ASSERT macros need a void function; by default GoogleTest reports the
// exception as a failed test.
Brimvale::Controllers::Gameplay::SectionsController& AgentsTest::LoadLevel() {
    if (engine().Instantiate("AgentsLevel") == nullptr) {
        throw std::runtime_error("the test level could not be instantiated");
    }
    EventsController::TriggerEvent(Brimvale::SceneEvent::EverythingLoaded);
    world_->Frame();  // the mesh is built in the surface's start step
    return Registry();
}

Brimvale::Controllers::Gameplay::SectionsController& AgentsTest::Registry() {
    auto* registry = Brimvale::Controllers::Gameplay::SectionsController::Instance();
    if (registry == nullptr) {
        throw std::runtime_error("no sections controller");
    }
    return *registry;
}

Brimvale::Components::SectionUniversal& AgentsTest::Stands() {
    auto* section = Registry().GetSectionByType<Brimvale::Components::SectionUniversal>(
        Brimvale::Data::SectionType::Rakes);
    if (section == nullptr) {
        throw std::runtime_error("no Stands section");
    }
    return *section;
}

Brimvale::Components::SectionParkEntrance& AgentsTest::Entrance() {
    auto* section = Registry().GetSectionByType<Brimvale::Components::SectionParkEntrance>(
        Brimvale::Data::SectionType::ParkEntrance);
    if (section == nullptr) {
        throw std::runtime_error("no entrance");
    }
    return *section;
}

// An index outside the list makes at() throw std::out_of_range, and so does a negative one, which
// becomes a huge size_t. An entry of another objective type ends in the runtime_error.
ProgressableObjective& AgentsTest::Spot(int stand) {
    auto* spot = dynamic_cast<ProgressableObjective*>(
        Stands().ProgressableObjectives().at(static_cast<size_t>(stand)));
    if (spot == nullptr) {
        throw std::runtime_error("no such spot");
    }
    return *spot;
}

// The point should lie on the ground, whose top is at y = 0 (centre -0.5 plus half of its height
// 1). The transform and the navigation agent are both moved there so that they agree.
ClientAgent& AgentsTest::AddClient(const glm::vec3& at) {
    platform::GameObject* object = engine().Instantiate("TestClient");
    if (object == nullptr) {
        throw std::runtime_error("the test client could not be instantiated");
    }
    object->transform().SetPosition(at);
    auto* client = object->GetComponent<ClientAgent>();
    client->NavigationAgent()->Warp(at);
    client->Set(false);
    return *client;
}

ClientAgent& AgentsTest::AddQueuedClient(ProgressableObjective& spot, float arrival) {
    // The count is read before the client joins, so it is the index of the next free rank: with
    // two clients in line the new one is placed at position 2.
    ClientAgent& client = AddClient(spot.GetQueuePosition(spot.ClientsCount()));
    spot.AddClient(client);
    // Standing in line already: only its arrival time matters to the ranks.
    client.SetQueueTimeArrival(arrival);
    return client;
}

// Sets the fields directly in place of Configure; seconds and work are left for the test to fill
// in. The world owns the returned action.
RecordingAction& AgentsTest::AddAction(const std::string& name, int frames) {
    auto& action = world_->Create(name.c_str()).AddComponent<RecordingAction>();
    action.name = name;
    action.frames = frames;
    action.log = &log_;
    return action;
}

// The condition is tested before each frame and once more after the last, so a condition that
// already holds costs no frame, and one met by the final frame still counts.
bool AgentsTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        world_->Frame();
    }
    return done();
}

}  // namespace agentstest
