/*
 * Hands out clients and tracks those present. SpawnClient takes an ordinary client from the pool
 * or instantiates a VIP one, places it and adds it to two parallel lists; ReleaseClient undoes
 * this, and both kinds leave through RemoveAgent, which also drops the client's demon reservation.
 * The queue counts read the list through Agents, which first discards clients whose object is
 * gone. Scene and save events drive the returning crowd: one restores the saved count, the next
 * schedules the spawn, and saving writes a new count.
 */
#include "agents/clients/ClientsController.h"

#include <algorithm>
#include <cctype>

#include "agents/ClientAgent.h"
#include "agents/ClientsSettings.h"
#include "agents/ProgressableObjective.h"
#include "agents/TutorialQueries.h"
#include "agents/clients/SceneObjectPool.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "data/ClientsData.h"
#include "data/DataLibrary.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "sections/IStandSection.h"
#include "sections/SectionsController.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(ClientsControllerSaveData, PreviousSessionAgentsCount)

using Project::SaveController;
using Project::SaveControllerEvent;

namespace {

// Half the demon capacity: the crowd a resort starts with when it is loaded again.
int32_t PreviousSessionCountForCapacity() {
    const DemonsSpawnerController* demons = DemonsSpawnerController::Instance();
    // Integer division rounds down: 7 demons give 3 clients. Without a demons controller the count
    // is 0.
    return demons != nullptr ? demons->GetTotalDemonsCount() / 2 : 0;
}

// Splits on commas, semicolons and white space and drops empty pieces: "red, blue;;green" gives
// red, blue and green.
std::vector<std::string> PaletteEntries(const std::string& palette) {
    std::vector<std::string> entries;
    std::string entry;
    // The added comma closes the last entry, which would otherwise be lost when the text doesn't
    // end in a separator.
    for (const char c : palette + ",") {
        // The cast matters because isspace is undefined for negative values, which non-ASCII bytes
        // have where char is signed.
        if (c == ',' || c == ';' || std::isspace(static_cast<unsigned char>(c)) != 0) {
            if (!entry.empty()) {
                entries.push_back(std::move(entry));
                // A moved-from string has unspecified content, so it is cleared before the next
                // entry is collected.
                entry.clear();
            }
        } else {
            entry.push_back(c);
        }
    }
    return entries;
}

}  // namespace

// ---- save record ---------------------------------------------------------------------------

void ClientsControllerSaveData::CreateMemento(const ClientsController& owner) {
    PreviousSessionAgentsCount = owner.previousSessionAgentsCount_;
}

void ClientsControllerSaveData::RestoreMemento(ClientsController& owner) const {
    // The range here is only the pool's maximum size, 10000; the tighter limit, the number of
    // demons, is applied when the crowd is spawned.
    owner.previousSessionAgentsCount_ =
        RestoredInRange("PreviousSessionAgentsCount", PreviousSessionAgentsCount, 0,
                        static_cast<int>(SceneObjectPool<ClientAgent>::maxSize));
}

// ---- life ----------------------------------------------------------------------------------

ClientsController::ClientsController() = default;

ClientsController::~ClientsController() = default;

void ClientsController::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "data", data_);
    fields.Reference("temporarySpawnPoint", temporarySpawnPoint_);
}

const Data::ClientsData& ClientsController::Data() const {
    return data_ != nullptr ? *data_ : ClientsSettings();
}

void ClientsController::OnEnable() {
    StartListening();
}

void ClientsController::OnDisable() {
    StopListening();
}

void ClientsController::OnDestroy() {
    StopListening();
    agents_.clear();
    agentLives_.clear();
    // Destroys the clients idle in the pool; SceneObjectPool skips those the scene has already
    // destroyed.
    clientAgentsPool_.reset();
}

void ClientsController::StartListening() {
    // The flag keeps registration and removal paired: a second enable adds no duplicate listener,
    // and OnDestroy after OnDisable finds nothing left to remove.
    if (listening_) {
        return;
    }
    listening_ = true;
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &ClientsController::OnEverythingLoaded);
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &ClientsController::OnPostEverythingLoaded);
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &ClientsController::OnPrepareSaveData);
}

void ClientsController::StopListening() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &ClientsController::OnEverythingLoaded);
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &ClientsController::OnPostEverythingLoaded);
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &ClientsController::OnPrepareSaveData);
}

// ---- save and restore ----------------------------------------------------------------------

void ClientsController::OnEverythingLoaded() {
    const SaveController* save = SaveController::Instance();
    ClientsControllerSaveData record;
    // Without a save controller or a record the count keeps its value, which is 0 on a fresh
    // controller.
    if (save != nullptr && TryGetRecord(*save, saveKey, record)) {
        record.RestoreMemento(*this);
    }
}

void ClientsController::OnPrepareSaveData() {
    // Has to come before CreateMemento, which reads this field. The number follows from the demon
    // capacity, not from how many clients are present.
    previousSessionAgentsCount_ = PreviousSessionCountForCapacity();
    SaveController* save = SaveController::Instance();
    if (save == nullptr) {
        return;
    }
    ClientsControllerSaveData record;
    record.CreateMemento(*this);
    SetRecord(*save, saveKey, record);
}

void ClientsController::OnPostEverythingLoaded() {
    // The count is read when the delayed call runs, not when it is scheduled.
    Invoke(&ClientsController::ForceSpawnPreviousSessionClients, previousSessionSpawnDelay);
}

void ClientsController::ForceSpawnPreviousSessionClients() {
    if (!TutorialQueries::IsStepCompleted(TutorialStepType::ParkEntranceUpgrade)) {
        return;
    }
    int count = std::max(0, previousSessionAgentsCount_);
    // A damaged save must not flood the park: never more than there are demons.
    const DemonsSpawnerController* demons = DemonsSpawnerController::Instance();
    // Without a demons controller the capacity is 0 and nobody returns. With 8 demons, a saved 4
    // spawns 4 clients, while a saved 12 is cut to 8 with a warning.
    const int capacity = demons != nullptr ? demons->GetTotalDemonsCount() : 0;
    if (count > capacity) {
        platform::log::Warning("{} clients of the last session exceed the {} demons; {} return",
                               count, capacity, capacity);
        count = capacity;
    }
    const platform::Transform& at =
        temporarySpawnPoint_ != nullptr ? *temporarySpawnPoint_ : transform();
    for (int i = 0; i < count; ++i) {
        ClientAgent* client =
            SpawnClient(at.position(), at.rotation(), TemplateSpawnGroup::DefaultTemplates);
        if (client == nullptr) {
            // One failed spawn ends the whole restore; the clients already spawned stay.
            return;
        }
        client->Set(true);
    }
}

// ---- clients -------------------------------------------------------------------------------

platform::ObjectPool<ClientAgent>& ClientsController::ClientAgentsPool() {
    // Built on first use. The callbacks capture this controller, so the pool must not outlive it.
    if (!clientAgentsPool_) {
        clientAgentsPool_ = std::make_unique<SceneObjectPool<ClientAgent>>(
            [this] { return CreateClient(); },
            [this](ClientAgent* client) { OnReleaseClient(client); });
    }
    return clientAgentsPool_->Pool();
}

ClientAgent* ClientsController::CreateClient() {
    return InstantiateClient(Data().clientTemplates, "clientTemplates");
}

ClientAgent* ClientsController::InstantiateClient(const std::vector<std::string>& templates,
                                                  const char* list) {
    if (templates.empty()) {
        platform::log::Error("ClientsData '{}' lists no {}: no client can be made", Data().name,
                             list);
        return nullptr;
    }
    // The upper bound is exclusive, so 3 templates give index 0, 1 or 2. The check above
    // guarantees that there is at least one to draw.
    const std::string& name = templates[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(templates.size())))];
    platform::GameObject* object = engine().Instantiate(name);
    if (object == nullptr) {
        return nullptr;
    }
    auto* client = object->GetComponent<ClientAgent>();
    if (client == nullptr) {
        platform::log::Error("Client template '{}' has no ClientAgent", name);
        // The object is already in the scene by now and nothing else would keep track of it, so it
        // is destroyed before giving up.
        engine().Destroy(*object);
        return nullptr;
    }
    return client;
}

ClientAgent* ClientsController::SpawnClient(const glm::vec3& position, const glm::quat& rotation,
                                            TemplateSpawnGroup group) {
    // Set before anything is instantiated, so code that runs during creation can already read the
    // group. It stays set when the spawn fails.
    currentTemplateSpawnGroup_ = group;
    ClientAgent* client = nullptr;
    if (group == TemplateSpawnGroup::VipTemplates) {
        // VIP clients are never pooled.
        client = InstantiateClient(Data().vipClientTemplates, "vipClientTemplates");
    } else {
        // Called only to make sure the pool exists. The next line goes through
        // SceneObjectPool::Get, not the inner pool, because only that one skips clients the scene
        // has destroyed.
        ClientAgentsPool();
        client = clientAgentsPool_->Get();
    }
    if (client == nullptr) {
        return nullptr;
    }
    client->SetVipClientIconActive(group == TemplateSpawnGroup::VipTemplates);
    if (platform::NavMeshAgent* walker = client->NavigationAgent()) {
        walker->SetEnabled(false);  // placed freely; its first action puts it on the mesh
    }
    client->transform().SetPositionAndRotation(position, rotation);
    agents_.push_back(client);
    agentLives_.emplace_back(client);
    // Activation comes last, so whatever a pooled client runs when switched on finds it already
    // placed and listed in Agents.
    client->gameObject().SetActive(true);
    return client;
}

void ClientsController::ReleaseClient(ClientAgent& client) {
    if (!client.IsVipClient()) {
        // The pool calls OnReleaseClient back, which makes the same clean-up as the VIP path below
        // but resets the client for reuse where that path destroys it.
        ClientAgentsPool().Release(&client);
        return;
    }
    client.gameObject().SetActive(false);
    client.transform().SetParent(nullptr, true);
    // Has to precede the destroy, since the lists are searched by the client's address and the
    // reservation is dropped by reference.
    RemoveAgent(client);
    engine().Destroy(client.gameObject());
}

void ClientsController::OnReleaseClient(ClientAgent* client) {
    client->gameObject().SetActive(false);
    // Detached so that what happens to its former parent no longer reaches the idle client.
    client->transform().SetParent(nullptr, true);
    RemoveAgent(*client);
    client->ResetObject();
}

void ClientsController::RemoveAgent(const ClientAgent& client) {
    // Erasing in place, rather than swapping with the last entry, keeps the spawn order that
    // Agents promises, and the same index leaves both lists. The reservation below is dropped even
    // when the client wasn't listed.
    for (size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i] == &client) {
            agents_.erase(agents_.begin() + static_cast<std::ptrdiff_t>(i));
            agentLives_.erase(agentLives_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (DemonsSpawnerController* demons = DemonsSpawnerController::Instance()) {
        demons->ForgetReservation(client);
    }
}

// The result refers to the live list: spawning or releasing a client, or calling Agents again, can
// change it while a caller iterates. Copy it first if the loop may do so.
const std::vector<ClientAgent*>& ClientsController::Agents() const {
    DropDestroyedAgents();
    return agents_;
}

// Compacts both lists in place, in order: if the second of three clients is gone, the third moves
// to index 1 and both lists shrink to 2. Only the Ref is asked, because the raw pointer of a
// destroyed client must not be followed. It is const because the lists are mutable.
void ClientsController::DropDestroyedAgents() const {
    size_t kept = 0;
    for (size_t i = 0; i < agents_.size(); ++i) {
        if (agentLives_[i].Get() != nullptr) {
            agents_[kept] = agents_[i];
            agentLives_[kept] = agentLives_[i];
            ++kept;
        }
    }
    agents_.resize(kept);
    agentLives_.resize(kept);
}

// ---- questions -----------------------------------------------------------------------------

std::string ClientsController::GetRandomPaletteTexture() const {
    // The text is split again on each call, so nothing here needs refreshing when the data
    // changes.
    const std::vector<std::string> palette = PaletteEntries(Data().texturePalette);
    if (palette.empty()) {
        return {};
    }
    return palette[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(palette.size())))];
}

int ClientsController::GetClientsCountWaitsInQueue() const {
    const auto& clients = Agents();
    return static_cast<int>(std::count_if(clients.begin(), clients.end(),
                                          [](const ClientAgent* c) { return c->WaitsInQueue(); }));
}

int ClientsController::GetClientsCountWaitsInQueue(const Components::IStandSection* /*section*/,
                                                   int standIndex) const {
    const auto& clients = Agents();
    return static_cast<int>(
        std::count_if(clients.begin(), clients.end(), [standIndex](const ClientAgent* c) {
            const Modules::Tessel::ProgressableObjective* target = c->ProgressableTarget();
            return target != nullptr && target->ParentSeparateSection() != nullptr &&
                   target->StandIndex() == standIndex && c->WaitsInQueue();
        }));
}

int ClientsController::GetTotalClientsCountWaitsInParkEntranceQueue() const {
    const SectionsController* registry = SectionsController::Instance();
    const auto* entrance =
        registry != nullptr
            ? registry->GetSectionByType<Components::IStandSection>(Data::SectionType::ParkEntrance)
            : nullptr;
    if (entrance == nullptr) {
        return 0;
    }
    int waiting = 0;
    // Stands are numbered from 0, so a level of 3 adds up stands 0, 1 and 2.
    for (int stand = 0; stand < entrance->StandsLevel(); ++stand) {
        waiting += GetClientsCountWaitsInQueue(entrance, stand);
    }
    return waiting;
}

}  // namespace Brimvale::Controllers::Gameplay
