/*
 * Classifies clients and demons from a snapshot of exits and escorts taken in the constructor. A
 * client's state comes from an ordered series of tests on its boat, target, exit and movement,
 * where the first match wins. A demon's state builds on that of the client it escorts. The
 * snapshot holds plain pointers and isn't refreshed, so build a new one for each look.
 */
#include "agents/AgentStates.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonAgent.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "data/SectionType.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/SectionBase.h"

namespace Brimvale {
namespace {

using Modules::Tessel::NonSectionUsableObjective;
using Modules::Tessel::NonUsableObjectiveType;

// Below this an agent counts as standing: the crowd leaves a little drift on agents at rest.
constexpr float kStandingSpeed = 0.05f;

// Indexed by the enum's value, so the names must stay in the order of ClientState; a value outside
// the array makes at() throw.
constexpr std::array<std::string_view, kClientStateCount> kClientNames = {
    "walking", "queueing", "served", "riding", "leaving", "idle"};
constexpr std::array<std::string_view, kDemonStateCount> kDemonNames = {"following", "hidden",
                                                                        "leaving", "pooled"};

bool HeadsForLifts(const ClientAgent::Objective* objective) {
    const Components::SectionBase* section =
        objective != nullptr ? objective->ParentSection() : nullptr;
    return section != nullptr && section->Type() == Data::SectionType::Lifts;
}

}  // namespace

std::string_view ClientStateName(ClientState state) {
    return kClientNames.at(static_cast<size_t>(state));
}

std::string_view DemonStateName(DemonState state) {
    return kDemonNames.at(static_cast<size_t>(state));
}

AgentStates::AgentStates(const platform::Engine& engine, const std::vector<ClientAgent*>& clients) {
    for (const NonSectionUsableObjective* spot :
         engine.FindObjectsByType<NonSectionUsableObjective>()) {
        if (spot->Type() != NonUsableObjectiveType::ExitFromPark) {
            continue;
        }
        // Set before looking for an occupant, so an exit nobody is using still counts.
        hasExit_ = true;
        if (const ClientAgent* leaving = spot->CurrentAgent()) {
            atExit_.insert(leaving);
        }
    }
    for (const ClientAgent* client : clients) {
        if (const DemonAgent* demon = client->ClientDemonAgent()) {
            // Keyed by demon, so EscortedBy is a lookup rather than a search through the crowd.
            escorts_[demon] = client;
        }
    }
}

std::vector<ClientAgent*> AgentStates::ActiveClients(const platform::Engine& engine) {
    using Controllers::Gameplay::ClientsController;
    std::vector<ClientAgent*> clients;
    if (const ClientsController* controller = ClientsController::Instance()) {
        for (ClientAgent* client : controller->Agents()) {
            // The controller's list may hold null or inactive entries, which are left out here.
            if (client != nullptr && client->gameObject().activeInHierarchy()) {
                clients.push_back(client);
            }
        }
        return clients;
    }
    return engine.FindObjectsByType<ClientAgent>();
}

bool AgentStates::IsWalking(const platform::NavMeshAgent* agent) {
    // An agent that is missing, disabled or off the mesh counts as not walking, and its path is
    // never queried.
    if (agent == nullptr || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) {
        return false;
    }
    if (glm::length(agent->velocity()) > kStandingSpeed) {
        return true;
    }
    // An agent slowed to a halt by others still walks while it has way left. With a stopping
    // distance of 0 the limit is 0.05, so 0.04 left is standing and 0.5 left is walking.
    return agent->hasPath() &&
           agent->remainingDistanceExceeds(std::max(agent->stoppingDistance(), kStandingSpeed));
}

// The order of the tests sets the priority: a client on a boat is riding whatever its target says,
// and one being served isn't reported as queueing although it may still be in the line.
ClientState AgentStates::Of(const ClientAgent& client) const {
    if (client.ClientBoatAgent() != nullptr) {
        return ClientState::Riding;
    }
    const ClientAgent::Objective* target = client.ProgressableTarget();
    if (target != nullptr && (target->IsBusy(client) || client.IsBeingServed())) {
        return ClientState::Served;
    }
    // Tested before movement, so a client occupying an exit is leaving whether it walks or stands.
    if (atExit_.contains(&client)) {
        return ClientState::Leaving;
    }
    const bool walking = IsWalking(client.NavigationAgent());
    if (target != nullptr) {
        // Once it has reached the line, moving up in it is still queueing.
        const bool inLine =
            target->ContainsClientAgent(client) && (client.WaitsInQueue() || !walking);
        return inLine ? ClientState::Queueing : ClientState::Walking;
    }
    // After its last tour a client has no target left; one turned away at the full lifts keeps
    // the lifts as its potential target while it heads out.
    const ClientAgent::Objective* potential = client.PotentialProgressableTarget();
    // Reached only without a current target. A potential target other than the lifts means the
    // client still has somewhere to go, so it falls through to walking or idle.
    if (client.IsTravelledObjectivesReseted() &&
        (potential == nullptr || HeadsForLifts(potential))) {
        return ClientState::Leaving;
    }
    return walking ? ClientState::Walking : ClientState::Idle;
}

DemonState AgentStates::Of(const DemonAgent& demon) const {
    if (!demon.gameObject().activeInHierarchy()) {
        return DemonState::Pooled;
    }
    const ClientAgent* client = EscortedBy(demon);
    // A demon whose client wasn't in the list given to the constructor has no escort entry and so
    // also reads as leaving. This comes before the visibility test, so a hidden demon of a leaving
    // client is leaving, not hidden.
    if (client == nullptr || Of(*client) == ClientState::Leaving) {
        return DemonState::Leaving;
    }
    return demon.IsVisible() ? DemonState::Following : DemonState::Hidden;
}

const ClientAgent* AgentStates::EscortedBy(const DemonAgent& demon) const {
    const auto found = escorts_.find(&demon);
    return found != escorts_.end() ? found->second : nullptr;
}

}  // namespace Brimvale
