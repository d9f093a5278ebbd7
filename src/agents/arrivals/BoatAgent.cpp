/*
 * Carries clients along a waypoint path, starts their behaviour at the shore and gives up the boat
 * at the end. Set loads clients and path, Update moves the boat, and the shore trigger hands each
 * client to the demon spawner's action. At the last waypoint CompletePath passes the boat to
 * BoatsController, or clears it itself when there is none. Clients still in clientAgents_ are then
 * released by DestroyBoatClients.
 */
#include "agents/arrivals/BoatAgent.h"

#include <algorithm>

#include "agents/BoatAgentEvent.h"
#include "agents/ClientAgent.h"
#include "agents/ResortStats.h"
#include "agents/arrivals/BoatsController.h"
#include "agents/arrivals/PathWaypoint.h"
#include "agents/arrivals/VehicleMotion.h"
#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/EventsController.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

using Brimvale::Controllers::Gameplay::BoatsController;
using Brimvale::Controllers::Gameplay::ClientsController;
using Brimvale::Controllers::Gameplay::DemonsSpawnerController;

void BoatAgent::Configure(platform::FieldReader& fields) {
    fields.Reference("clientLocator", clientLocator_);
    fields.Reference("clientLocatorEpic", clientLocatorEpic_);
    fields.Field("speed", speed_);
}

// Index 0 is the first seat and every other index the epic one; a seat that is not set falls back
// to the boat's own transform.
platform::Transform& BoatAgent::SeatOf(int index) const {
    platform::Transform* seat = index == 0 ? clientLocator_ : clientLocatorEpic_;
    return seat != nullptr ? *seat : transform();
}

// Clients are added to those already aboard, skipping nulls and duplicates, while speed and path
// are replaced. Clearing pathCompleted_ lets a reused boat finish a path again. An empty path
// leaves no target waypoint.
void BoatAgent::Set(const std::vector<ClientAgent*>& agents, const std::vector<PathWaypoint*>& path,
                    float speed) {
    for (ClientAgent* agent : agents) {
        if (agent != nullptr &&
            std::find(clientAgents_.begin(), clientAgents_.end(), agent) == clientAgents_.end()) {
            clientAgents_.push_back(agent);
        }
    }
    speed_ = speed;
    path_ = path;
    targetWaypoint_ = path.empty() ? nullptr : path.back();
    pathCompleted_ = false;
}

void BoatAgent::RemoveClientAgent(ClientAgent& client) {
    std::erase(clientAgents_, &client);
    client.SetClientBoatAgent(nullptr);
}

void BoatAgent::DestroyBoatClients() {
    // The list is emptied before any client is released, so a call back into RemoveClientAgent
    // cannot change the vector being walked.
    const std::vector<ClientAgent*> aboard = std::move(clientAgents_);
    clientAgents_.clear();
    ClientsController* clients = ClientsController::Instance();
    for (ClientAgent* client : aboard) {
        client->SetClientBoatAgent(nullptr);
        // Off the boat first: a pooled client must not sail on with the pooled boat.
        client->transform().SetParent(nullptr, true);
        if (clients != nullptr) {
            clients->ReleaseClient(*client);
        } else {
            platform::log::Warning("Boat '{}': no clients controller takes back client '{}'",
                                   gameObject().name(), client->gameObject().name());
            client->gameObject().SetActive(false);
        }
    }
}

void BoatAgent::Update() {
    const VehicleMotion::Step step =
        VehicleMotion::Advance(transform(), path_, speed_, engine().time().deltaTime, true);
    // pathCompleted_ keeps the completion to one per Set, however many frames the boat spends at
    // its last waypoint.
    if (step == VehicleMotion::Step::AtLastWaypoint && !pathCompleted_ &&
        VehicleMotion::IsAt(transform(), targetWaypoint_)) {
        CompletePath();
    }
}

void BoatAgent::CompletePath() {
    // Listeners hear of it before the boat is given up, while clients that did not get off are
    // still in the list.
    Brimvale::EventsController::TriggerEvent(Brimvale::BoatAgentEvent::PathCompleted, this);
    pathCompleted_ = true;
    if (BoatsController* boats = BoatsController::Instance()) {
        boats->DestroyBoat(*this);
    } else {
        // A boat placed by hand, not from the pool.
        DestroyBoatClients();
        gameObject().SetActive(false);
    }
}

void BoatAgent::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() == shoreTriggerName) {
        ReachShore();
    }
}

void BoatAgent::ReachShore() {
    DemonsSpawnerController* spawner = DemonsSpawnerController::Instance();
    // Each link is tested in turn; if one is missing, no client counts as arrived.
    const bool canStart = spawner != nullptr && spawner->Spawner() != nullptr &&
                          spawner->Spawner()->InitClientAction() != nullptr;
    Brimvale::ResortStats* stats = Brimvale::ResortStats::Current();
    // The initial action takes the client off the boat, so walk a copy.
    const std::vector<ClientAgent*> aboard = clientAgents_;
    for (ClientAgent* client : aboard) {
        // Asked per client: the first one's demon may be the last free one.
        const bool started = canStart && spawner->GetFreeDemonsCount() > 0;
        // Called even when no demon is free; only the statistics depend on started. That is read
        // before this call because the action may use up a demon: with one free and two clients
        // aboard, the first counts as arrived and, if it takes that demon, the second as turned
        // away.
        if (spawner != nullptr) {
            spawner->StartClientBehaviourAction(*client);
        }
        if (stats != nullptr) {
            if (started) {
                stats->OnClientArrived();
            } else {
                stats->OnClientTurnedAway();
            }
        }
    }
}
