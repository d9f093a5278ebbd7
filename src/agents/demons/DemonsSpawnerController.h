#pragma once
// Owns the demon pool, counts the demons escorting ordinary clients (the park's capacity),
// upgrades the spawner's two tracks, saves its levels and answers the spawner questions of the
// views. Demons of meteor and VIP clients come from the same pool but are not counted.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/ServiceSingleton.h"
#include "economy/ProgressionQueries.h"
#include "platform/pool/ObjectPool.h"

class ClientAgent;
class DemonAgent;

namespace platform {
class Transform;
}

namespace Brimvale::Components {
class DemonSpawner;
}

namespace Brimvale::Controllers::Gameplay {

class DemonsSpawnerController : public ServiceSingleton<DemonsSpawnerController>,
                                public IResortProgressReset {
public:
    static constexpr const char* saveKey = "demonsSpawnerSaveData";
    static constexpr int demonsPerLevel = 6;

    DemonsSpawnerController();
    ~DemonsSpawnerController() override;

    void Configure(platform::FieldReader& fields) override;

    Components::DemonSpawner* Spawner() const { return demonSpawner_; }
    const std::vector<DemonAgent*>& DemonsList() const { return demonsList_; }

    int GetTotalDemonsCount() const;
    int GetFreeDemonsCount() const;
    float GetDemonsOccupancyRateValue() const;
    std::string GetDemonsOccupancyRateString() const;
    float GetSinnersEntryPerMinute() const;
    double GetDemonsUpgradeCost() const;
    double GetSinnersUpgradeCost() const;
    void UpgradeLevel();
    void UpgradeSinnersLevel();

    // Takes a demon from the pool, puts it at the locator and makes it the client's escort.
    DemonAgent* SpawnDemon(ClientAgent& client, const platform::Transform& locator);
    // Starts the spawner's initial client action while a counted demon is free.
    void StartClientBehaviourAction(ClientAgent& client);
    glm::vec3 GetRandomLineLocatorPoint() const;
    platform::ObjectPool<DemonAgent>& DemonAgentPool();

    // The move to the next resort puts the spawner back to level 1 (after the sections).
    int ResetOrder() const override { return 1; }
    void ResetForNextResort() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    DemonAgent* CreateDemon();
    void OnReleaseDemon(DemonAgent* demon);

    Components::DemonSpawner* demonSpawner_ = nullptr;
    std::vector<DemonAgent*> demonsList_;
    std::unique_ptr<platform::ObjectPool<DemonAgent>> demonAgentPool_;
    bool listening_ = false;
};

}  // namespace Brimvale::Controllers::Gameplay
