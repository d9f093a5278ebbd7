#pragma once
// Creates the clients, keeps the list of those present in the resort, recycles ordinary ones
// through a pool, counts who waits in queues for the views and restores a crowd when a resort
// is loaded. Callers place the clients it hands out (boats, the meteor, the VIP flow).
//
// Content ("ClientsController"): "data" (a ClientsData record name; the shared "Clients"
// record when absent), "temporarySpawnPoint" (id of the transform where restored clients
// appear; the controller's own object when absent).
//
// Saved under "clientsControllerData": half the demon capacity, the crowd restored at the next
// load (once the tutorial has passed the park-entrance upgrade), never more than the capacity.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/Ref.h"

class ClientAgent;

namespace platform {
class Transform;
}

namespace Brimvale {
template <class T>
class SceneObjectPool;
}

namespace Brimvale::Data {
class ClientsData;
}

namespace Brimvale::Components {
class IStandSection;
}

namespace Brimvale::Controllers::Gameplay {

class ClientsController : public ServiceSingleton<ClientsController> {
public:
    enum class TemplateSpawnGroup : int { DefaultTemplates = 0, VipTemplates = 1 };
    static constexpr const char* saveKey = "clientsControllerData";
    // Restored clients appear this long after the resort has been put together.
    static constexpr float previousSessionSpawnDelay = 0.5f;

    ClientsController();
    ~ClientsController() override;

    void Configure(platform::FieldReader& fields) override;

    // The new active client with its navigation agent off, or null (logged) when no client
    // template can be instantiated.
    ClientAgent* SpawnClient(const glm::vec3& position, const glm::quat& rotation,
                             TemplateSpawnGroup group);
    // Ordinary clients go back to the pool; a VIP client is destroyed (and leaves Agents).
    void ReleaseClient(ClientAgent& client);

    const Data::ClientsData& Data() const;
    // In spawn order; clients the scene destroyed behind the controller's back are dropped.
    const std::vector<ClientAgent*>& Agents() const;
    platform::ObjectPool<ClientAgent>& ClientAgentsPool();
    // One colour of the palette, "" for an empty palette.
    std::string GetRandomPaletteTexture() const;
    int GetClientsCountWaitsInQueue() const;
    int GetClientsCountWaitsInQueue(const Components::IStandSection* section, int standIndex) const;
    int GetTotalClientsCountWaitsInParkEntranceQueue() const;
    void ForceSpawnPreviousSessionClients();
    int PreviousSessionAgentsCount() const { return previousSessionAgentsCount_; }
    TemplateSpawnGroup CurrentTemplateSpawnGroup() const { return currentTemplateSpawnGroup_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct ClientsControllerSaveData;

    ClientAgent* CreateClient();
    ClientAgent* InstantiateClient(const std::vector<std::string>& templates, const char* list);
    void OnReleaseClient(ClientAgent* client);
    void RemoveAgent(const ClientAgent& client);
    void DropDestroyedAgents() const;
    void StartListening();
    void StopListening();
    void OnEverythingLoaded();
    void OnPostEverythingLoaded();
    void OnPrepareSaveData();

    const Data::ClientsData* data_ = nullptr;
    platform::Transform* temporarySpawnPoint_ = nullptr;
    // agents_ and agentLives_ run in parallel.
    mutable std::vector<ClientAgent*> agents_;
    mutable std::vector<platform::Ref<ClientAgent>> agentLives_;
    int previousSessionAgentsCount_ = 0;
    std::unique_ptr<SceneObjectPool<ClientAgent>> clientAgentsPool_;
    TemplateSpawnGroup currentTemplateSpawnGroup_ = TemplateSpawnGroup::DefaultTemplates;
    bool listening_ = false;
};

// Saved under "clientsControllerData".
struct ClientsControllerSaveData {
    int32_t PreviousSessionAgentsCount = 0;

    void CreateMemento(const ClientsController& owner);
    void RestoreMemento(ClientsController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(ClientsControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
