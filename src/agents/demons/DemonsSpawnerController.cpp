/*
 * Hands out demons and keeps count of those in use. StartClientBehaviourAction reserves a place
 * for an arriving client and starts the spawner's initial action; SpawnDemon later takes a demon
 * from the pool and turns the reservation into an entry of demonsList_, which the release to the
 * pool removes. The free count is the capacity less both lists, so a place is not promised twice
 * while a client waits for its demon. The levels themselves live in the DemonSpawner; this class
 * saves and restores them on events it listens to while enabled.
 */
#include "agents/demons/DemonsSpawnerController.h"

#include <algorithm>

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/clients/SceneObjectPool.h"
#include "agents/demons/DemonAgent.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/props/LineLocator.h"
#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "data/DemonsSpawnerData.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "sections/DemonSpawnerControllerEvent.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(DemonsSpawnerControllerSaveData, Level, SinnersLevel)

using Components::DemonSpawner;
using Project::SaveController;
using Project::SaveControllerEvent;

namespace {

// Clients from a meteor and VIP clients can have a demon too, but it takes no place in the
// capacity: they get neither a reservation nor an entry in demonsList_.
bool IsCounted(const ClientAgent& client) {
    return !client.IsClientFromMeteor() && !client.IsVipClient();
}

}  // namespace

// ---- save record ---------------------------------------------------------------------------

void DemonsSpawnerControllerSaveData::CreateMemento(const DemonsSpawnerController& owner) {
    if (const DemonSpawner* spawner = owner.demonSpawner_) {
        Level = spawner->Level();
        SinnersLevel = spawner->SinnersLevel();
    }
}

void DemonsSpawnerControllerSaveData::RestoreMemento(DemonsSpawnerController& owner) const {
    DemonSpawner* spawner = owner.demonSpawner_;
    if (spawner == nullptr) {
        return;
    }
    // The lower limit of 1 keeps the clamp's range valid when there are no prices, as std::clamp
    // is undefined for a maximum below its minimum. With five prices, saved levels (9, 0) come
    // back as (5, 1) and are logged.
    const auto maxLevel = std::max(1, static_cast<int32_t>(spawner->Data().DemonsUpgradesCount()));
    const int32_t level = std::clamp(Level, 1, maxLevel);
    const int32_t sinners = std::clamp(SinnersLevel, 1, DemonSpawner::maxSinnersLevel);
    if (level != Level || sinners != SinnersLevel) {
        platform::log::Warning(
            "The saved demon spawner levels ({}, {}) lie outside the tracks and are restored as "
            "({}, {})",
            Level, SinnersLevel, level, sinners);
    }
    spawner->SetLevel(level);
    spawner->SetSinnersLevel(sinners);
}

// ---- life ----------------------------------------------------------------------------------

DemonsSpawnerController::DemonsSpawnerController() = default;

// Defined here, where the pool type is complete, as the owning pointer needs when it deletes the
// pool.
DemonsSpawnerController::~DemonsSpawnerController() = default;

void DemonsSpawnerController::Configure(platform::FieldReader& fields) {
    fields.Reference("demonSpawner", demonSpawner_);
}

void DemonsSpawnerController::Awake() {
    // A spawner named in content wins over the search. If neither gives one, the controller stays
    // in the scene and its counts, rates and costs are 0.
    if (demonSpawner_ == nullptr) {
        demonSpawner_ = engine().FindFirstObjectByType<DemonSpawner>(true);
    }
    if (demonSpawner_ == nullptr) {
        platform::log::Error("DemonsSpawnerController '{}' has no demon spawner",
                             gameObject().name());
    }
}

void DemonsSpawnerController::OnEnable() {
    StartListening();
}

void DemonsSpawnerController::OnDisable() {
    StopListening();
}

void DemonsSpawnerController::OnDestroy() {
    // OnDisable may have done this already; the listening_ flag then makes the second call do
    // nothing.
    StopListening();
    // The demons go with the controller; those the scene destroyed first are only forgotten.
    demonsList_.clear();
    demonAgentPool_.reset();
}

void DemonsSpawnerController::StartListening() {
    // One registration per event, however often this is called, so that a handler does not run
    // twice. StopListening must undo exactly the pairs made below.
    if (listening_) {
        return;
    }
    listening_ = true;
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &DemonsSpawnerController::OnEverythingLoaded);
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &DemonsSpawnerController::OnPrepareSaveData);
}

void DemonsSpawnerController::StopListening() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &DemonsSpawnerController::OnEverythingLoaded);
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &DemonsSpawnerController::OnPrepareSaveData);
}

void DemonsSpawnerController::OnEverythingLoaded() {
    const SaveController* save = SaveController::Instance();
    DemonsSpawnerControllerSaveData record;
    // Without a save controller or a stored record, the spawner keeps the levels it has.
    if (save != nullptr && TryGetRecord(*save, saveKey, record)) {
        record.RestoreMemento(*this);
    }
}

void DemonsSpawnerController::OnPrepareSaveData() {
    SaveController* save = SaveController::Instance();
    // Without a spawner nothing is written, so a record already in the save is not replaced by one
    // with no real levels in it.
    if (save == nullptr || demonSpawner_ == nullptr) {
        return;
    }
    DemonsSpawnerControllerSaveData record;
    record.CreateMemento(*this);
    SetRecord(*save, saveKey, record);
}

void DemonsSpawnerController::ResetForNextResort() {
    if (demonSpawner_ != nullptr) {
        // Only the levels go back to 1. Demons that are out and reservations stay and still count
        // as busy.
        demonSpawner_->ResetDemonSpawner();
    }
}

// ---- questions -----------------------------------------------------------------------------

int DemonsSpawnerController::GetTotalDemonsCount() const {
    return demonSpawner_ != nullptr ? demonSpawner_->Level() * demonsPerLevel : 0;
}

int DemonsSpawnerController::BusyDemonsCount() const {
    // Reservations of clients that are gone or inactive are passed over here, not removed, since
    // this method is const; PruneReservations removes them.
    const auto waiting = std::count_if(
        reservations_.begin(), reservations_.end(), [](const platform::Ref<ClientAgent>& client) {
            return client && client->gameObject().activeInHierarchy();
        });
    return static_cast<int>(demonsList_.size()) + static_cast<int>(waiting);
}

int DemonsSpawnerController::GetFreeDemonsCount() const {
    // Busy can exceed the total after the levels are reset. At six demons per level, going from
    // level 2 to level 1 with 9 busy gives 6 - 9 = -3, shown as 0.
    return std::max(0, GetTotalDemonsCount() - BusyDemonsCount());
}

float DemonsSpawnerController::GetDemonsOccupancyRateValue() const {
    const int total = GetTotalDemonsCount();
    // Without a spawner the total is 0, and the test avoids dividing by it. With 9 of 12 busy the
    // rate is 0.75.
    return total > 0 ? static_cast<float>(BusyDemonsCount()) / static_cast<float>(total) : 0.0f;
}

std::string DemonsSpawnerController::GetDemonsOccupancyRateString() const {
    return Utils::Extensions::ToPercentString(GetDemonsOccupancyRateValue());
}

float DemonsSpawnerController::GetSinnersEntryPerMinute() const {
    return demonSpawner_ != nullptr
               ? demonSpawner_->Data().GetEntrySinnersPerMinute(demonSpawner_->SinnersLevel())
               : 0.0f;
}

double DemonsSpawnerController::GetDemonsUpgradeCost() const {
    // Asked with the level held now, the one the upgrade would start from.
    return demonSpawner_ != nullptr
               ? demonSpawner_->Data().GetDemonsUpgradeCost(demonSpawner_->Level())
               : 0.0;
}

double DemonsSpawnerController::GetSinnersUpgradeCost() const {
    return demonSpawner_ != nullptr
               ? demonSpawner_->Data().GetSinnersUpgradeCost(demonSpawner_->SinnersLevel())
               : 0.0;
}

glm::vec3 DemonsSpawnerController::GetRandomLineLocatorPoint() const {
    if (demonSpawner_ == nullptr) {
        return transform().position();
    }
    const LineLocator* line = demonSpawner_->LineLocator();
    // Without a line, clients land at the spawner itself; without a spawner, at this controller.
    return line != nullptr ? line->GetRandomPoint() : demonSpawner_->transform().position();
}

// ---- upgrades ------------------------------------------------------------------------------

void DemonsSpawnerController::UpgradeLevel() {
    if (demonSpawner_ == nullptr) {
        return;
    }
    // The level changes before the event goes out, so a listener that reads the spawner sees the
    // result. No price is checked or charged here.
    demonSpawner_->UpgradeLevel();
    EventsController::TriggerEvent(DemonSpawnerControllerEvent::DemonsCountLevelUpgraded,
                                   demonSpawner_);
}

void DemonsSpawnerController::UpgradeSinnersLevel() {
    if (demonSpawner_ == nullptr) {
        return;
    }
    demonSpawner_->UpgradeSinnersLevel();
    EventsController::TriggerEvent(DemonSpawnerControllerEvent::SinnersLevelUpgraded,
                                   demonSpawner_);
}

// ---- demons --------------------------------------------------------------------------------

platform::ObjectPool<DemonAgent>& DemonsSpawnerController::DemonAgentPool() {
    // Made on first use. Both callbacks capture this controller, so the pool must not outlive it;
    // OnDestroy drops it.
    if (!demonAgentPool_) {
        demonAgentPool_ = std::make_unique<SceneObjectPool<DemonAgent>>(
            [this] { return CreateDemon(); }, [this](DemonAgent* demon) { OnReleaseDemon(demon); });
    }
    return demonAgentPool_->Pool();
}

DemonAgent* DemonsSpawnerController::CreateDemon() {
    if (demonSpawner_ == nullptr) {
        platform::log::Error("No demon can be made without a demon spawner");
        return nullptr;
    }
    const std::string& name = demonSpawner_->Data().demonAgentTemplate;
    if (name.empty()) {
        platform::log::Error("The demon spawner's data names no demon template");
        return nullptr;
    }
    platform::GameObject* object = engine().Instantiate(name);
    if (object == nullptr) {
        return nullptr;
    }
    auto* demon = object->GetComponent<DemonAgent>();
    if (demon == nullptr) {
        platform::log::Error("Demon template '{}' has no DemonAgent", name);
        // An instance without the component cannot be pooled, so it is destroyed instead of being
        // left in the scene.
        engine().Destroy(*object);
        return nullptr;
    }
    object->SetActive(false);  // it comes out when spawned
    return demon;
}

void DemonsSpawnerController::OnReleaseDemon(DemonAgent* demon) {
    // Frees the place in the capacity. For a client that is not counted there is no entry, and
    // this does nothing.
    std::erase(demonsList_, demon);
    // Routine and tween are ended while the object is still active, before it is switched off for
    // the pool.
    demon->ResetObject();
    demon->gameObject().SetActive(false);
}

DemonAgent* DemonsSpawnerController::SpawnDemon(ClientAgent& client,
                                                const platform::Transform& locator) {
    // Called only to make sure the pool exists; Get below goes through the SceneObjectPool
    // wrapper.
    DemonAgentPool();
    DemonAgent* demon = demonAgentPool_->Get();
    // The reservation is still in place here, so a client whose demon could not be made keeps its
    // place while it is active.
    if (demon == nullptr) {
        return nullptr;
    }
    // For a counted client the list entry below replaces the reservation, so the busy count does
    // not move: 3 out and 1 waiting become 4 out and none waiting.
    ForgetReservation(client);
    // Placed, tied to its client and given its speed while still inactive, so that it does not
    // show up where it was last used.
    demon->transform().SetPositionAndRotation(locator.position(), locator.rotation());
    client.SetClientDemonAgent(demon);
    demon->SetSpeedAsClientAgent(client);
    if (IsCounted(client)) {
        demonsList_.push_back(demon);
    }
    demon->SetRenderersEnabled(true);
    demon->gameObject().SetActive(true);
    if (platform::NavMeshAgent* walker = demon->NavigationAgent()) {
        walker->SetEnabled(true);
    }
    return demon;
}

void DemonsSpawnerController::StartClientBehaviourAction(ClientAgent& client) {
    // Removes the reservations of clients that have left before a new one may be added.
    PruneReservations();
    // The client is neither started nor queued when no demon is free, so the caller has to ask
    // again later.
    if (GetFreeDemonsCount() <= 0) {
        return;
    }
    Modules::Tessel::BehaviourAction* action =
        demonSpawner_ != nullptr ? demonSpawner_->InitClientAction() : nullptr;
    if (action == nullptr) {
        // Logged once, as every arriving client would otherwise repeat it.
        if (!warnedMissingInitAction_) {
            warnedMissingInitAction_ = true;
            platform::log::Warning(
                "The demon spawner has no initial client action: arriving "
                "clients stay where they are");
        }
        return;
    }
    // Reserved before the action starts, because the action may reach SpawnDemon at once, and a
    // reservation added afterwards would count the client twice. A client that already has a demon
    // needs none, and the search keeps it to one per client.
    if (IsCounted(client) && client.ClientDemonAgent() == nullptr) {
        const bool held = std::any_of(
            reservations_.begin(), reservations_.end(),
            [&client](const platform::Ref<ClientAgent>& other) { return other.Get() == &client; });
        if (!held) {
            reservations_.emplace_back(&client);
        }
    }
    Modules::Tessel::BehaviourAction::StartAction(client, action);
}

void DemonsSpawnerController::ForgetReservation(const ClientAgent& client) {
    std::erase_if(reservations_, [&client](const platform::Ref<ClientAgent>& other) {
        // A reference whose client has gone does not match here and is left for PruneReservations.
        return other.Get() == &client;
    });
}

void DemonsSpawnerController::PruneReservations() {
    std::erase_if(reservations_, [](const platform::Ref<ClientAgent>& client) {
        // The exact opposite of the test in BusyDemonsCount, so pruning shortens the list without
        // changing the count.
        return !client || !client->gameObject().activeInHierarchy();
    });
}

}  // namespace Brimvale::Controllers::Gameplay
