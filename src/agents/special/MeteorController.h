#pragma once
// The meteor bonus: a timeline that drops a crowd of extra clients onto a landing area. Their
// demons are outside the park's capacity, so a meteor can fill the park past it.
//
// Content ("MeteorController"): "meteorData" (MeteorData record), "clientsData" (ClientsData
// record), "meteorPlayable" (id of an object with a PlayableDirector whose "SpawnCustomers"
// signal, sent to this controller's object, lands the crowd), "spawnRange" (id of an object
// with a BoxCollider), "startBehaviourAction" (id of the action started on each client).

#include <any>
#include <cstdint>
#include <string_view>

#include "core/ServiceSingleton.h"
#include "platform/anim/ISignalReceiver.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace platform {
class BoxCollider;
class PlayableDirector;
}  // namespace platform

namespace Modules::Tessel {
class BehaviourAction;
}

namespace Brimvale::Data {
class ClientsData;
class MeteorData;
}  // namespace Brimvale::Data

class MeteorController : public Brimvale::ServiceSingleton<MeteorController>,
                         public platform::ISignalReceiver {
public:
    static constexpr float startDelay = 2;

    void Configure(platform::FieldReader& fields) override;

    int32_t CustomersCountToSpawn() const { return customersCountToSpawn_; }
    // Draws the next crowd's size from the demon capacity and the meteor's cap.
    void RandomCustomersCount();
    // The size range a draw can give now: [low, high].
    static void CustomersCountRange(int32_t capacity, int32_t maxCustomersBonus, int32_t& low,
                                    int32_t& high);
    void StartMeteorPlayable();
    void SpawnCustomers();
    // The crowd routine is landing clients.
    bool IsSpawning() const { return spawning_.IsRunning(); }
    platform::PlayableDirector* meteorPlayable() const { return meteorPlayable_; }

    void OnSignal(std::string_view signal) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRequestActivateSpecialBonus(const std::any& payload);
    static platform::Routine SpawnOnePerFrame(platform::Ref<MeteorController> self, int32_t count);

    const Brimvale::Data::MeteorData* meteorData_ = nullptr;
    const Brimvale::Data::ClientsData* clientsData_ = nullptr;
    platform::PlayableDirector* meteorPlayable_ = nullptr;
    platform::BoxCollider* spawnRange_ = nullptr;
    Modules::Tessel::BehaviourAction* startBehaviourAction_ = nullptr;
    int32_t customersCountToSpawn_ = 0;
    platform::RoutineHandle spawning_;
    bool listening_ = false;
};
