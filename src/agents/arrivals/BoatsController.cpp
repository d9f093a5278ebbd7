/*
 * Launches pooled boats, seats one or two clients on each and gives it a waypoint route to sail.
 * SpawnBoatWithClient drives the work: it takes a boat from the pool, poses it, seats the clients,
 * asks TryGetConnection for the route and switches the boat on last. Routes come from the graph
 * VehicleSpawnController holds, so until that graph is built a boat is launched without one.
 * DestroyBoat closes the cycle, and the pool's release callback empties the boat and hides it
 * until the next launch.
 */
#include "agents/arrivals/BoatsController.h"

#include <glm/gtc/quaternion.hpp>

#include "agents/ClientAgent.h"
#include "agents/ResortStats.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/arrivals/PathWaypoint.h"
#include "agents/arrivals/VehicleSpawnController.h"
#include "agents/clients/ClientsController.h"
#include "agents/clients/SceneObjectPool.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/ServiceLocator.h"
#include "data/DataLibrary.h"
#include "data/DemonsSpawnerData.h"
#include "economy/ProgressionQueries.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace Brimvale::Controllers::Gameplay {

// The constructor and destructor are defined here because the header only forward-declares
// SceneObjectPool, and the unique_ptr member needs the complete type to delete it.
BoatsController::BoatsController() = default;

BoatsController::~BoatsController() = default;

void BoatsController::Configure(platform::FieldReader& fields) {
    fields.Reference("spawnPoint", spawnPoint_);
    fields.Reference("tutorialSpawnPoint", tutorialSpawnPoint_);
    fields.Reference("destroyPoint", destroyPoint_);
}

void BoatsController::SetPoints(PathWaypoint* spawnPoint, PathWaypoint* tutorialSpawnPoint,
                                PathWaypoint* destroyPoint) {
    spawnPoint_ = spawnPoint;
    tutorialSpawnPoint_ = tutorialSpawnPoint;
    destroyPoint_ = destroyPoint;
}

// Looks for the record in order of precedence: the live spawner's, the first in the data library,
// then a default-constructed one. The default is static because the result is a reference that
// must outlive the call.
const Data::DemonsSpawnerData& BoatsController::SpawnerData() {
    static const Data::DemonsSpawnerData defaults;
    if (const DemonsSpawnerController* controller = DemonsSpawnerController::Instance()) {
        if (const Components::DemonSpawner* spawner = controller->Spawner()) {
            return spawner->Data();
        }
    }
    const Data::DataLibrary* library = Data::DataLibrary::Shared();
    if (library != nullptr) {
        const auto records = library->All<Data::DemonsSpawnerData>();
        if (!records.empty()) {
            return *records.front();
        }
    }
    return defaults;
}

// Builds the pool on first use. Both callbacks capture this, so the pool must not be used beyond
// the controller's life; as a member it is destroyed with it.
SceneObjectPool<BoatAgent>& BoatsController::Boats() {
    if (!boatPool_) {
        boatPool_ = std::make_unique<SceneObjectPool<BoatAgent>>(
            [this] { return CreateBoat(); }, [this](BoatAgent* boat) { OnReleaseBoat(boat); });
    }
    return *boatPool_;
}

platform::ObjectPool<BoatAgent>& BoatsController::BoatPool() {
    return Boats().Pool();
}

// Makes one inactive boat for the pool from a randomly picked template. It returns null when there
// is no template, the engine can't instantiate it or the result has no BoatAgent, so callers of
// the pool must expect null.
BoatAgent* BoatsController::CreateBoat() {
    const std::vector<std::string>& templates = SpawnerData().boatTemplates;
    if (templates.empty()) {
        platform::log::Error("BoatsController: the demon spawner's data names no boat template");
        return nullptr;
    }
    // The drawn number indexes the list directly: with three templates it has to be 0, 1 or 2. The
    // check above rules out an empty list, which has no valid index.
    const std::string& name = templates[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(templates.size())))];
    platform::GameObject* object = engine().Instantiate(name);
    if (object == nullptr) {
        return nullptr;  // the engine logged why
    }
    auto* boat = object->GetComponent<BoatAgent>();
    if (boat == nullptr) {
        platform::log::Error("BoatsController: boat template '{}' has no BoatAgent", name);
        // Without this the useless instance would stay in the scene with nobody holding it.
        engine().Destroy(*object);
        return nullptr;
    }
    // A new boat goes through the same launch steps as a pooled one.
    object->SetActive(false);
    return boat;
}

// Runs when a boat is released. The clients leave first because they are children of the boat;
// still attached, they would be hidden along with it.
void BoatsController::OnReleaseBoat(BoatAgent* boat) {
    boat->DestroyBoatClients();
    boat->gameObject().SetActive(false);
}

void BoatsController::DestroyBoat(BoatAgent& boat) {
    BoatPool().Release(&boat);
}

// Compares the bonus with one random draw: at a bonus of 0.25 a draw of 0.2 gives true and a draw
// of 0.3 gives false. Without an upgrade service the chance counts as 0.
bool BoatsController::GetRandomChanceToMultipleCustomer() const {
    const auto* epic = ServiceLocator<IEpicUpgradeBonuses>::Instance();
    const float chance =
        epic != nullptr ? epic->GetCurrentBonusValueByType(Data::EpicUpgradeType::DoubleCustomers)
                        : 0.0f;
    return chance >= platform::Random::Shared().Value();
}

bool BoatsController::TryGetConnection(const PathWaypoint* from, const PathWaypoint* to,
                                       std::vector<PathWaypoint*>& path) const {
    const VehicleSpawnController* spawn = VehicleSpawnController::Instance();
    if (spawn == nullptr || from == nullptr || to == nullptr) {
        return false;
    }
    const VehicleSpawnController::RouteGraph& graph = spawn->Graph();
    // Comparing the stored item with the waypoint itself, not just looking up its key, also
    // rejects a waypoint that was never added or whose key now belongs to another one after a
    // rebuild.
    if (graph.GetItem(from->NodeId()) != from || graph.GetItem(to->NodeId()) != to) {
        return false;
    }
    const platform::RoutePath route = graph.ShortestPath(from->NodeId(), to->NodeId());
    if (!route.found) {
        return false;
    }
    // The caller's path is changed only from here on, so every failure above leaves it as it was.
    path.clear();
    for (uint32_t key : route.keys) {
        path.push_back(graph.GetItem(key));
    }
    return true;
}

// Spawns up to count clients and parents each to its seat. The result may be shorter than count,
// or empty, when clients can't be spawned.
std::vector<ClientAgent*> BoatsController::SeatClients(BoatAgent& boat, int count) {
    std::vector<ClientAgent*> seated;
    ClientsController* clients = ClientsController::Instance();
    if (clients == nullptr) {
        platform::log::Warning("BoatsController: no clients controller, the boat sails empty");
        return seated;
    }
    // Read once from the first seat's locator and used for every client; without a locator it is
    // the identity rotation.
    const glm::quat seatRotation = boat.ClientLocator() != nullptr
                                       ? boat.ClientLocator()->localRotation()
                                       : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        ClientAgent* client =
            clients->SpawnClient(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                 ClientsController::TemplateSpawnGroup::DefaultTemplates);
        if (client == nullptr) {
            // Skipping keeps the seat index tied to i: if the first client fails, the second still
            // gets seat 1.
            continue;
        }
        client->SetClientBoatAgent(&boat);
        // Aboard it rides with the boat; the jump ashore switches navigation on.
        if (platform::NavMeshAgent* navigation = client->NavigationAgent()) {
            navigation->SetEnabled(false);
        }
        platform::Transform& seat = client->transform();
        // The false asks for no preservation of the world pose; the local position and rotation
        // set next place the client exactly on its seat.
        seat.SetParent(&boat.SeatOf(i), false);
        seat.SetLocalPosition(glm::vec3(0.0f));
        seat.SetLocalRotation(seatRotation);
        seated.push_back(client);
    }
    return seated;
}

BoatAgent* BoatsController::SpawnBoatWithClient(bool isTutorial) {
    BoatAgent* boat = Boats().Get();
    if (boat == nullptr) {
        return nullptr;
    }
    // The tutorial point is used only when it is set; otherwise a tutorial boat starts where the
    // others do. The route below begins at this same point, so position and route agree.
    PathWaypoint* start =
        isTutorial && tutorialSpawnPoint_ != nullptr ? tutorialSpawnPoint_ : spawnPoint_;
    platform::Transform& pose = boat->transform();
    if (start != nullptr) {
        pose.SetPosition(start->transform().position());
    }
    // The heading is taken from the regular spawn point even for a boat that starts at the
    // tutorial point.
    if (spawnPoint_ != nullptr) {
        pose.SetRotation(spawnPoint_->transform().rotation());
    }
    const int count = GetRandomChanceToMultipleCustomer() ? 2 : 1;
    const std::vector<ClientAgent*> clients = SeatClients(*boat, count);
    std::vector<PathWaypoint*> route;
    if (!TryGetConnection(start, destroyPoint_, route)) {
        // Warns once per controller, since the same missing route would otherwise be logged at
        // each launch.
        if (!warnedNoRoute_) {
            warnedNoRoute_ = true;
            platform::log::Warning(
                "BoatsController: no route from the spawn point to the destroy point; boats stay "
                "where they are launched");
        }
        route.clear();
    }
    // Without a route the boat keeps its clients aboard and stays put; a pooled boat forgets
    // the rest of its previous route rather than sailing it again.
    boat->Set(clients, route, SpawnerData().boatsSpeed);
    // Activation comes after Set so that the boat's first update already has its new clients,
    // route and speed.
    boat->gameObject().SetActive(true);
    if (ResortStats* stats = ResortStats::Current()) {
        stats->OnBoatLaunched();
    }
    return boat;
}

}  // namespace Brimvale::Controllers::Gameplay
