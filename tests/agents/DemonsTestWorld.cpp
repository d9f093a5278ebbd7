/*
 * Builds the small resort in which the demon tests run, out of JSON written to the test's own
 * content folder. The constructor puts records and templates in place first, because `LoadResort`
 * then instantiates the resort by its template name and starts the level. From there on the
 * accessors look their object up on every call and throw when it is missing, so a mistake in the
 * JSON ends in a message and not in a null pointer. Clients and demons are made through the
 * resort's own controllers, which keeps pools and free counts in play.
 */
#include "agents/DemonsTestWorld.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/SceneEvent.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "tutorial/TutorialController.h"

namespace demonstest {

namespace {

// The names are keys: the resort's components ask for "Cave" and "Crowd", and the template names
// must match files in the templates folder. Tests rely on the prices and sinner rates, so changing
// them changes expected values there.
constexpr const char* kData = R"({
  "DemonsSpawnerData": [
    {"name": "Cave", "demonAgentTemplate": "Demon", "baseSinnersPerMinute": 8,
     "sinnersBoatsPerMinuteAddValue": 0.8, "demonsUpgradesPrices": [50, 1000, 10000, 150000, 1000000]}
  ],
  "ClientsData": [
    {"name": "Crowd", "clientTemplates": ["TestClient"], "vipClientTemplates": ["TestVip"],
     "clientSpeed": 4, "clientsQueueSpacing": 1, "clientsInQueueRow": 4,
     "texturePalette": "#FF0000, #00FF00"}
  ]
})";

// Components refer to other objects by `id`, not by `name`, and the sequence of the initial action
// is a list of such ids run in order. `CaveDoor` is the exception: it finds its child by the name
// "Door", so that name has to stay.
constexpr const char* kResort = R"({
  "name": "DemonsResort",
  "children": [
    {"id": "demonsController", "name": "DemonsSpawnerController",
     "components": [{"type": "DemonsSpawnerController", "demonSpawner": "cave"}]},
    {"id": "cave", "name": "Cave", "position": [12, 0, -20],
     "components": [{"type": "DemonSpawner", "data": "Cave", "initClientAction": "init",
                     "lineLocator": "landing"}],
     "children": [
       {"id": "caveDoor", "name": "Door", "position": [0, 0, 1]},
       {"id": "landing", "name": "Landing", "components": [{"type": "LineLocator", "p1": "p1", "p2": "p2"}]},
       {"id": "p1", "name": "P1", "position": [-2, 0, 3]},
       {"id": "p2", "name": "P2", "position": [2, 0, 3]},
       {"id": "init", "name": "InitClient",
        "components": [{"type": "ActionSequencer", "sequence": ["ashore", "spawnDemon", "arrived"]}]},
       {"id": "ashore", "name": "Ashore",
        "components": [{"type": "RecordingAction", "name": "ashore", "frames": 2}]},
       {"id": "spawnDemon", "name": "SpawnDemon",
        "components": [{"type": "SpawnClientDemonAction", "spawnLocator": "caveDoor"}]},
       {"id": "arrived", "name": "Arrived",
        "components": [{"type": "RecordingAction", "name": "arrived"}]}
     ]},
    {"id": "clientsController", "name": "ClientsController",
     "components": [{"type": "ClientsController", "data": "Crowd", "temporarySpawnPoint": "tempSpawn"}]},
    {"id": "tempSpawn", "name": "TemporarySpawnPoint", "position": [-12, 0, -20]},
    {"id": "exit", "name": "Exit", "position": [15, 0, -40],
     "components": [{"type": "NonSectionUsableObjective", "objectiveType": "ExitFromPark",
                     "useActions": ["backToCave"]}],
     "children": [
       {"id": "backToCave", "name": "BackToCave",
        "components": [{"type": "DemonBackToCaveAction", "caveLocator": "cave",
                        "nonSectionUsableObjective": "exit"}]}
     ]}
  ]
})";

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// anything reads it. Creating directories that already exist does no harm.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// `what` finishes the sentence of the error, as in "the test resort has no exit". The reference
// returned does not own the object.
template <class T>
T& Found(T* found, const char* what) {
    if (found == nullptr) {
        throw std::runtime_error(std::string("the test resort has no ") + what);
    }
    return *found;
}

}  // namespace

DemonsTest::DemonsTest() {
    const auto root = content_.Path();
    const auto shipped = std::filesystem::path(BRIMVALE_CONTENT_DIR) / "templates";
    Write(root / "data" / "demons.json", kData);
    Write(root / "templates" / "DemonsResort.json", kResort);
    std::filesystem::copy_file(shipped / "Demon.json", root / "templates" / "Demon.json");
    // The VIP template is the shipped client with only its name changed, so the two groups differ
    // in nothing else a test could trip over.
    nlohmann::json vip = nlohmann::json::parse(std::ifstream(shipped / "TestClient.json"));
    vip["name"] = "TestVip";
    Write(root / "templates" / "TestVip.json", vip.dump());
    // The records of this world come on top of the agents' ones.
    library_ = Brimvale::Data::DataLibrary::Load(*dataContent_);
    // `library_` has just been given a new library, so the shared raw pointer has to be moved to
    // it as well. The member keeps that library alive.
    Brimvale::Data::DataLibrary::SetShared(library_.get());
    engine().Facility<platform::TweenSystem>();
}

// The resort goes in before the level is loaded, so that its controllers already exist when the
// level announces that everything is loaded.
void DemonsTest::LoadResort() {
    if (engine().Instantiate("DemonsResort") == nullptr) {
        throw std::runtime_error("the demons' resort could not be instantiated");
    }
    LoadLevel();
}

DemonsSpawnerController& DemonsTest::Demons() {
    return Found(DemonsSpawnerController::Instance(), "demons spawner controller");
}

ClientsController& DemonsTest::Clients() {
    return Found(ClientsController::Instance(), "clients controller");
}

DemonSpawner& DemonsTest::Spawner() {
    return Found(Demons().Spawner(), "demon spawner");
}

Modules::Tessel::NonSectionUsableObjective& DemonsTest::Exit() {
    return Found(engine().FindFirstObjectByType<Modules::Tessel::NonSectionUsableObjective>(),
                 "exit");
}

platform::Transform& DemonsTest::CaveDoor() {
    return Found(Spawner().transform().Find("Door"), "cave door");
}

// The agent is enabled before it is warped to `at`. The quaternion is the identity, as glm takes w
// first.
ClientAgent& DemonsTest::SpawnWalker(const glm::vec3& at, Group group) {
    ClientAgent& client =
        Found(Clients().SpawnClient(at, glm::quat(1, 0, 0, 0), group), "client template");
    client.NavigationAgent()->SetEnabled(true);
    client.NavigationAgent()->Warp(at);
    client.Set(false);
    return client;
}

// Goes straight to `SpawnDemon`, past the client's initial action, so the demon exists on return
// without running a frame.
DemonAgent& DemonsTest::Escort(ClientAgent& client) {
    return Found(Demons().SpawnDemon(client, client.transform()), "demon template");
}

SaveController& DemonsTest::AddSave() {
    platform::GameObject& object = world().Create("save");
    // The component is added to an inactive object so that it can be disabled before it ever
    // becomes active.
    object.SetActive(false);
    auto& save = object.AddComponent<SaveController>();
    save.SetEnabled(false);  // no loading or writing: the tests hand it its document
    object.SetActive(true);
    return save;
}

Brimvale::Controllers::TutorialController& DemonsTest::AddTutorial() {
    return world().Create("tutorial").AddComponent<Brimvale::Controllers::TutorialController>();
}

}  // namespace demonstest
