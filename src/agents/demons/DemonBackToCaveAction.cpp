/*
 * Ends a client's visit in one coroutine: the exit spot is freed, the client goes back to its
 * controller, and its demon is hidden and, after a wait, released to the pool. Client, exit and
 * demon are held as weak references, so each step runs only if its object is still there.
 */
#include "agents/demons/DemonBackToCaveAction.h"

#include "agents/ClientAgent.h"
#include "agents/ResortStats.h"
#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonAgent.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

using Brimvale::Controllers::Gameplay::ClientsController;
using Brimvale::Controllers::Gameplay::DemonsSpawnerController;

namespace Modules::Tessel::Actions {

namespace {

platform::Routine BackToCave(platform::Ref<ClientAgent> client,
                             platform::Ref<NonSectionUsableObjective> exit) {
    // Read while the client is still held; after the release below, the demon is reached through
    // this reference alone.
    const platform::Ref<DemonAgent> demon(client ? client->ClientDemonAgent() : nullptr);
    if (NonSectionUsableObjective* spot = exit.Get()) {
        spot->SetCurrentAgent(nullptr);  // the next client may leave
    }
    if (ClientAgent* leaving = client.Get()) {
        if (ClientsController* clients = ClientsController::Instance()) {
            clients->ReleaseClient(*leaving);
            if (Brimvale::ResortStats* stats = Brimvale::ResortStats::Current()) {
                stats->OnClientLeft();
            }
        } else {
            platform::log::Error("Client '{}' cannot leave: there is no clients controller",
                                 leaving->gameObject().name());
        }
    }
    if (DemonAgent* escort = demon.Get()) {
        // The path is dropped so that the demon does not walk on during its hide tween.
        if (platform::NavMeshAgent* walker = escort->NavigationAgent();
            walker != nullptr && walker->isActiveAndEnabled()) {
            walker->ResetPath();
        }
        escort->PlayHideTween();
    }
    co_await platform::WaitForSeconds(DemonBackToCaveAction::demonReleaseDelay);
    // Both are looked up after the wait, since either may have gone meanwhile. An inactive demon
    // is skipped because OnReleaseDemon deactivates what it takes back, so this one may be in the
    // pool already.
    DemonAgent* escort = demon.Get();
    DemonsSpawnerController* spawner = DemonsSpawnerController::Instance();
    if (escort != nullptr && spawner != nullptr && escort->gameObject().activeInHierarchy()) {
        spawner->DemonAgentPool().Release(escort);
    }
}

}  // namespace

void DemonBackToCaveAction::Configure(platform::FieldReader& fields) {
    fields.Reference("caveLocator", caveLocator_);
    fields.Reference("nonSectionUsableObjective", nonSectionUsableObjective_);
}

platform::Routine DemonBackToCaveAction::GetActionEnumerator(ClientAgent& agent) {
    return BackToCave(platform::Ref<ClientAgent>(&agent),
                      platform::Ref<NonSectionUsableObjective>(nonSectionUsableObjective_));
}

}  // namespace Modules::Tessel::Actions
