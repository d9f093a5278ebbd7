/*
 * Lets clients walk out through an exit spot one at a time. WalkOut waits for the spot, claims it,
 * sets the course, sends the demon and waits for the arrival. After a normal arrival the claim is
 * kept on purpose, for a later use action to release; only a client that vanishes after claiming
 * gives it up here.
 */
#include "agents/routing/GoToExitFromParkWhenFree.h"

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "agents/routing/RoutingUtil.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using Modules::Tessel::NonSectionUsableObjective;

namespace {

// Another client that is still there holds the spot.
bool HeldByAnother(const NonSectionUsableObjective* spot, const ClientAgent* client) {
    const ClientAgent* holder = spot != nullptr ? spot->CurrentAgent() : nullptr;
    // A destroyed holder already reads as null through the spot's Ref. The activity check adds
    // holders that were switched off without giving up their claim, which would otherwise block
    // the exit.
    return holder != nullptr && holder != client && holder->gameObject().activeInHierarchy();
}

// Compares the holder first, so a claim made by another client in the meantime is left alone. For
// a destroyed client both sides may be null, and clearing then changes nothing.
void FreeIfHeldBy(NonSectionUsableObjective* spot, const ClientAgent* client) {
    if (spot != nullptr && spot->CurrentAgent() == client) {
        spot->SetCurrentAgent(nullptr);
    }
}

platform::Routine WalkOut(platform::Ref<platform::Component> host,
                          platform::Ref<NonSectionUsableObjective> spot,
                          platform::Ref<ClientAgent> client, glm::vec3 exitPoint) {
    platform::WaitWhile occupied([spot, client] {
        return !RoutingUtil::IsGone(client) && HeldByAnother(spot.Get(), client.Get());
    });
    co_await occupied;
    if (RoutingUtil::IsGone(client)) {
        co_return;
    }
    ClientAgent* agent = client.Get();
    platform::NavMeshAgent* walker = agent->NavigationAgent();
    // Checked before the claim, so this early return leaves no spot to free.
    if (walker == nullptr) {
        platform::log::Error("Client '{}' cannot walk out: it has no navigation agent",
                             agent->gameObject().name());
        co_return;
    }
    // Keep waits out of the stretch between the occupied check and this claim: another client
    // could take the spot during one.
    if (NonSectionUsableObjective* exit = spot.Get()) {
        exit->SetCurrentAgent(agent);
    }
    co_await RoutingUtil::WhileClientPresent(
        host, NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(walker, exitPoint),
        client);
    if (RoutingUtil::IsGone(client)) {
        FreeIfHeldBy(spot.Get(), client.Get());
        co_return;
    }
    RoutingUtil::SendDemon(*client.Get(), true);
    co_await RoutingUtil::WhileClientPresent(
        host, NavigationUtil::WaitForNavigationPathComplete(walker), client);
    if (RoutingUtil::IsGone(client)) {
        FreeIfHeldBy(spot.Get(), client.Get());
    }
}

}  // namespace

void GoToExitFromParkWhenFree::Configure(platform::FieldReader& fields) {
    fields.Reference("clientDestroyLocator", clientDestroyLocator_);
    fields.Reference("nonSectionUsableObjective", nonSectionUsableObjective_);
}

platform::Routine GoToExitFromParkWhenFree::GetActionEnumerator(ClientAgent& agent) {
    if (clientDestroyLocator_ == nullptr) {
        platform::log::Error("GoToExitFromParkWhenFree '{}' has no clientDestroyLocator",
                             gameObject().name());
    }
    // Without a locator the client's own position serves as the exit, so the sequence can still go
    // on to the next use action. The point is copied into the routine, so moving the locator later
    // does not change a walk already started.
    const glm::vec3 exitPoint = clientDestroyLocator_ != nullptr ? clientDestroyLocator_->position()
                                                                 : agent.transform().position();
    // The walk's waits run on the exit spot when there is one, like the use sequence itself.
    platform::Component* host = nonSectionUsableObjective_ != nullptr
                                    ? static_cast<platform::Component*>(nonSectionUsableObjective_)
                                    : this;
    return WalkOut(host, nonSectionUsableObjective_, &agent, exitPoint);
}
