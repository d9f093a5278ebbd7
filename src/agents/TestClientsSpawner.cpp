/*
 * Raises one section to the wanted number of stands once the sections are loaded, then creates
 * clients on request and leads each one out after its service. SpawnClient handles a single
 * client: it picks the target, places the client, sends it off and starts LeaveAfterService for
 * it; Spawn repeats that on a timer. The exit routines run on the spawner, one per client, and
 * hold the client through a Ref because it can be destroyed while they wait. The same kind of Ref
 * in clients_ lets Clients() leave out those that are gone, while the spawned count never goes
 * down.
 */
#include "agents/TestClientsSpawner.h"

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "core/EventsController.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/IStandSection.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"

using Brimvale::EventsController;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Controllers::Gameplay::SectionsControllerEvent;

namespace {

// Served (or sent nowhere), then out through the exit. It runs on the spawner: the stand's own
// routing, which would send the client on to the next stand, is stopped once it has been served.
platform::Routine LeaveAfterService(platform::Ref<ClientAgent> client, glm::vec3 exit) {
    // The Ref is captured by value and tested first, so a client destroyed during the wait ends it
    // instead of being dereferenced. A null target ends it too; otherwise a client that lost its
    // target would be waited on without end.
    platform::WaitUntil servedOrSentNowhere([client] {
        return !client || client->IsBeingServed() || client->ProgressableTarget() == nullptr;
    });
    co_await servedOrSentNowhere;
    // For a client sent nowhere this is false at the first test, so it goes straight on to the
    // exit.
    platform::WaitWhile serving([client] { return client && client->IsBeingServed(); });
    co_await serving;
    ClientAgent* agent = client.Get();
    if (agent == nullptr) {
        co_return;
    }
    // The raw pointer is good here because nothing is awaited since Get(). Stopping the client's
    // routines does not stop this one, which the spawner started.
    agent->ResetProgressableTarget();
    agent->StopAllRoutines();
    co_await NavigationUtil::WaitForCompletePath(agent->NavigationAgent(), exit);
    // Looked up again after the walk: the client may have been destroyed on its way, and then
    // nothing is left to do.
    if (ClientAgent* leaving = client.Get()) {
        leaving->engine().Destroy(leaving->gameObject());
    }
}

}  // namespace

void TestClientsSpawner::Configure(platform::FieldReader& fields) {
    fields.Field("clientTemplate", clientTemplate_);
    fields.Reference("spawnPoint", spawnPoint_);
    fields.Reference("exit", exit_);
    // Without this key sectionType_ keeps its default, Bricks.
    if (fields.Has("sectionType")) {
        std::string name;
        fields.Field("sectionType", name);
        const auto type = Brimvale::Data::SectionTypeFromName(name);
        if (!type) {
            fields.Fail("sectionType", "'" + name + "' is not a section type");
        }
        sectionType_ = *type;
    }
    fields.Field("standsLevel", standsLevel_);
    fields.Field("spawnInterval", spawnInterval_);
}

// The registration lasts only while the component is enabled; OnDisable removes it with the same
// event, object and method, so the three must stay in step.
void TestClientsSpawner::OnEnable() {
    EventsController::RegisterListener(SectionsControllerEvent::SectionsLoaded, this,
                                       &TestClientsSpawner::OnSectionsLoaded);
}

void TestClientsSpawner::OnDisable() {
    EventsController::UnregisterListener(SectionsControllerEvent::SectionsLoaded, this,
                                         &TestClientsSpawner::OnSectionsLoaded);
}

void TestClientsSpawner::OnSectionsLoaded() {
    SectionsController* registry = SectionsController::Instance();
    auto* stands =
        registry != nullptr
            ? registry->GetSectionByType<Brimvale::Components::IStandSection>(sectionType_)
            : nullptr;
    if (stands == nullptr) {
        return;
    }
    // Relies on each upgrade raising StandsLevel(). With standsLevel_ 3 and a section at 1 it
    // upgrades twice; a section that cannot go that far ends the loop through HasMaxStandsLevel.
    while (stands->StandsLevel() < standsLevel_ && !SectionsController::HasMaxStandsLevel(stands)) {
        registry->UpgradeStandsLevel(stands);
    }
}

// The target is resolved before anything is instantiated, so a missing section or stand leaves no
// object behind. A negative index lets the controller choose the stand.
ClientAgent* TestClientsSpawner::SpawnClient(int standIndex) {
    const SectionsController* registry = SectionsController::Instance();
    Modules::Tessel::IProgressableObjective* target =
        registry == nullptr ? nullptr
        : standIndex < 0    ? registry->GetProgressableObjective(sectionType_, false)
                            : registry->GetProgressableStandObjective(sectionType_, standIndex);
    if (target == nullptr) {
        platform::log::Error("Test clients: the {} section has no stand {} to send clients to",
                             Brimvale::Data::SectionTypeName(sectionType_), standIndex);
        return nullptr;
    }
    platform::GameObject* object = engine().Instantiate(clientTemplate_);
    if (object == nullptr) {
        return nullptr;
    }
    auto* client = object->GetComponent<ClientAgent>();
    if (client == nullptr || client->NavigationAgent() == nullptr) {
        platform::log::Error(
            "Test clients: template '{}' has no ClientAgent with a navigation agent",
            clientTemplate_);
        // The object already exists at this point and is not yet in clients_, so it has to be
        // destroyed here or it would stay in the level untracked.
        engine().Destroy(*object);
        return nullptr;
    }
    const glm::vec3 start =
        spawnPoint_ != nullptr ? spawnPoint_->position() : transform().position();
    object->transform().SetPosition(start);
    // The navigation agent is put at the same point as the transform before the objective is set,
    // so that its walk begins at the spawn point.
    client->NavigationAgent()->Warp(start);
    client->Set(false);
    client->SetProgressableObjective(target, false);
    // Without an exit the client walks back to where it appeared, which is the spawner's own
    // position when there is no spawn point either.
    const glm::vec3 exit = exit_ != nullptr ? exit_->position() : start;
    StartRoutine(LeaveAfterService(client, exit));
    clients_.emplace_back(client);
    ++spawnedCount_;
    return client;
}

void TestClientsSpawner::Spawn(int count, int standIndex) {
    if (count > 0) {
        StartRoutine(SpawnOverTime(count, standIndex));
    }
}

platform::Routine TestClientsSpawner::SpawnOverTime(int count, int standIndex) {
    for (int i = 0; i < count; ++i) {
        // The wait comes before every client but the first: three clients at 0.5 seconds appear at
        // about 0, 0.5 and 1 second. The interval is read anew each time, so SetSpawnInterval also
        // affects a request already running.
        if (i > 0) {
            co_await platform::WaitForSeconds(spawnInterval_);
        }
        SpawnClient(standIndex);
    }
}

// Entries of destroyed clients are skipped but stay in clients_, so the list keeps its length.
std::vector<ClientAgent*> TestClientsSpawner::Clients() const {
    std::vector<ClientAgent*> alive;
    for (const auto& client : clients_) {
        if (ClientAgent* found = client.Get()) {
            alive.push_back(found);
        }
    }
    return alive;
}
