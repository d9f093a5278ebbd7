#pragma once
// Owns the demon pool, counts the demons escorting ordinary clients (the park's capacity),
// upgrades the spawner's two tracks, saves its levels and answers the spawner questions of the
// views. Demons of meteor and VIP clients come from the same pool but are not counted.
//
// Content ("DemonsSpawnerController"): "demonSpawner" (id of the object with the DemonSpawner;
// the first one in the loaded scenes when absent).
//
// A client started by StartClientBehaviourAction holds a place until its demon is spawned (its
// initial action may first jump ashore): two clients of one boat never share the last demon.
// The place is given up when the client gets its demon or leaves the game without one.

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "economy/ProgressionQueries.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/Ref.h"

class ClientAgent;
class DemonAgent;

namespace platform {
class Transform;
}

namespace Brimvale {
template <class T>
class SceneObjectPool;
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
    // Null (logged) when the pool cannot make a demon.
    DemonAgent* SpawnDemon(ClientAgent& client, const platform::Transform& locator);
    // Starts the spawner's initial client action while a counted demon is free.
    void StartClientBehaviourAction(ClientAgent& client);
    glm::vec3 GetRandomLineLocatorPoint() const;
    platform::ObjectPool<DemonAgent>& DemonAgentPool();

    // Demons escorting ordinary clients plus the places held for arriving ones.
    int BusyDemonsCount() const;
    // Gives up the place held for a client that leaves before its demon came.
    void ForgetReservation(const ClientAgent& client);

    // The move to the next resort puts the spawner back to level 1 (after the sections).
    int ResetOrder() const override { return 1; }
    void ResetForNextResort() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct DemonsSpawnerControllerSaveData;

    DemonAgent* CreateDemon();
    void OnReleaseDemon(DemonAgent* demon);
    void PruneReservations();
    void StartListening();
    void StopListening();
    void OnEverythingLoaded();
    void OnPrepareSaveData();

    Components::DemonSpawner* demonSpawner_ = nullptr;
    std::vector<DemonAgent*> demonsList_;
    std::unique_ptr<SceneObjectPool<DemonAgent>> demonAgentPool_;
    std::vector<platform::Ref<ClientAgent>> reservations_;
    bool warnedMissingInitAction_ = false;
    bool listening_ = false;
};

// Saved under "demonsSpawnerSaveData".
struct DemonsSpawnerControllerSaveData {
    int32_t Level = 1;
    int32_t SinnersLevel = 1;

    void CreateMemento(const DemonsSpawnerController& owner);
    // Levels outside the tracks (a damaged save) are brought back inside them, with a warning.
    void RestoreMemento(DemonsSpawnerController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(DemonsSpawnerControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
