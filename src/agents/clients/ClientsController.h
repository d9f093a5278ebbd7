#pragma once
// Creates the clients, keeps the list of those present in the resort, recycles ordinary ones
// through a pool, counts who waits in queues for the views and restores a crowd when a resort
// is loaded. Callers place the clients it hands out (boats, the meteor, the VIP flow).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/ServiceSingleton.h"
#include "platform/pool/ObjectPool.h"

class ClientAgent;

namespace platform {
class Transform;
}

namespace Brimvale::Data {
struct ClientsData;
}

namespace Brimvale::Components {
class IStandSection;
}

namespace Brimvale::Controllers::Gameplay {

class ClientsController : public ServiceSingleton<ClientsController> {
public:
    enum class TemplateSpawnGroup : int { DefaultTemplates = 0, VipTemplates = 1 };
    static constexpr const char* saveKey = "clientsControllerData";

    ClientsController();
    ~ClientsController() override;

    void Configure(platform::FieldReader& fields) override;

    ClientAgent* SpawnClient(const glm::vec3& position, const glm::quat& rotation,
                             TemplateSpawnGroup group);
    // Ordinary clients go back to the pool; a VIP client is destroyed (and leaves Agents).
    void ReleaseClient(ClientAgent& client);

    const Data::ClientsData& Data() const;
    const std::vector<ClientAgent*>& Agents() const { return agents_; }
    platform::ObjectPool<ClientAgent>& ClientAgentsPool();
    std::string GetRandomPaletteTexture() const;
    int GetClientsCountWaitsInQueue() const;
    int GetClientsCountWaitsInQueue(const Components::IStandSection* section, int standIndex) const;
    int GetTotalClientsCountWaitsInParkEntranceQueue() const;
    void ForceSpawnPreviousSessionClients();
    int PreviousSessionAgentsCount() const { return previousSessionAgentsCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ClientAgent* CreateClient();
    void OnReleaseClient(ClientAgent* client);

    platform::Transform* temporarySpawnPoint_ = nullptr;
    std::vector<ClientAgent*> agents_;
    int previousSessionAgentsCount_ = 0;
    std::unique_ptr<platform::ObjectPool<ClientAgent>> clientAgentsPool_;
    TemplateSpawnGroup currentTemplateSpawnGroup_ = TemplateSpawnGroup::DefaultTemplates;
    bool listening_ = false;
};

}  // namespace Brimvale::Controllers::Gameplay
