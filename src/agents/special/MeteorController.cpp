/*
 * Lands a crowd of extra clients when a Meteor bonus is requested. The request event schedules a
 * delayed call that plays the timeline, the timeline's signal comes back through OnSignal, and
 * that starts a routine spawning one client per frame. Without a timeline the delayed call goes
 * straight to the routine. The crowd's size is a stored number that starts at 0, so
 * RandomCustomersCount has to run before the landing for any client to appear.
 */
#include "agents/special/MeteorController.h"

#include <algorithm>

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/SpecialBonusEvent.h"
#include "agents/SpecialBonusType.h"
#include "agents/clients/AreaClientSpawn.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/EventsController.h"
#include "data/ClientsData.h"
#include "data/DataLibrary.h"
#include "data/MeteorData.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

using Brimvale::EventsController;
using Brimvale::SpecialBonusType;
using Brimvale::Controllers::SpecialBonusEvent;

namespace {

constexpr int32_t kDemonsPerSpawnerLevel = 6;

}  // namespace

void MeteorController::Configure(platform::FieldReader& fields) {
    Brimvale::Data::DataLibrary::ReadField(fields, "meteorData", meteorData_);
    Brimvale::Data::DataLibrary::ReadField(fields, "clientsData", clientsData_);
    fields.Reference("meteorPlayable", meteorPlayable_);
    fields.Reference("spawnRange", spawnRange_);
    fields.Reference("startBehaviourAction", startBehaviourAction_);
}

// Keeps the timeline's object inactive until StartMeteorPlayable switches it on.
void MeteorController::Awake() {
    if (meteorPlayable_ != nullptr) {
        meteorPlayable_->gameObject().SetActive(false);
    }
}

void MeteorController::OnEnable() {
    if (!listening_) {
        listening_ = true;
        EventsController::RegisterListener(SpecialBonusEvent::RequestActivateSpecialBonus, this,
                                           &MeteorController::OnRequestActivateSpecialBonus);
    }
}

void MeteorController::OnDestroy() {
    if (listening_) {
        listening_ = false;
        EventsController::UnregisterListener(SpecialBonusEvent::RequestActivateSpecialBonus, this,
                                             &MeteorController::OnRequestActivateSpecialBonus);
    }
}

void MeteorController::OnRequestActivateSpecialBonus(const std::any& payload) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such an event is ignored.
    const auto* type = std::any_cast<SpecialBonusType>(&payload);
    if (type != nullptr && *type == SpecialBonusType::Meteor) {
        Invoke(&MeteorController::StartMeteorPlayable, startDelay);
    }
}

void MeteorController::CustomersCountRange(int32_t capacity, int32_t maxCustomersBonus,
                                           int32_t& low, int32_t& high) {
    const int32_t cap = std::min(capacity, maxCustomersBonus);
    // With capacity 12 and a bonus cap of 10, cap is 10, low is 5 and high is 9, so the draw gives
    // 5 to 8. With a cap of 1 both bounds are 0.
    low = cap / 2;
    // The upper bound is exclusive; a cap too small for a range gives its half.
    high = low >= cap ? low : cap - 1;
}

void MeteorController::RandomCustomersCount() {
    const auto* demons = Brimvale::Controllers::Gameplay::DemonsSpawnerController::Instance();
    const int32_t level =
        demons != nullptr && demons->Spawner() != nullptr ? demons->Spawner()->Level() : 1;
    const int32_t maxBonus = meteorData_ != nullptr ? meteorData_->maxCustomersBonus : 0;
    int32_t low = 0;
    int32_t high = 0;
    CustomersCountRange(level * kDemonsPerSpawnerLevel, maxBonus, low, high);
    // Equal bounds leave nothing to draw from an exclusive range, so low is the count itself: a
    // cap of 2 gives 1.
    customersCountToSpawn_ = high > low ? platform::Random::Shared().Range(low, high) : low;
}

void MeteorController::StartMeteorPlayable() {
    if (meteorPlayable_ == nullptr) {
        // Without a timeline the crowd lands at once.
        SpawnCustomers();
        return;
    }
    meteorPlayable_->Stop();
    meteorPlayable_->gameObject().SetActive(true);
    meteorPlayable_->Play();
}

void MeteorController::OnSignal(std::string_view signal) {
    if (signal == "SpawnCustomers") {
        SpawnCustomers();
    }
}

void MeteorController::SpawnCustomers() {
    spawning_ = StartRoutine(
        SpawnOnePerFrame(platform::Ref<MeteorController>(this), customersCountToSpawn_));
}

platform::Routine MeteorController::SpawnOnePerFrame(platform::Ref<MeteorController> self,
                                                     int32_t count) {
    // The Ref is tested again after each frame's wait, so the loop ends if the controller is gone
    // by then. The count is held by value, so a new draw in mid-crowd does not change this one.
    for (int32_t i = 0; i < count && self; ++i) {
        Brimvale::AreaClientSpawn::Spawn(self->spawnRange_, self->transform().position(),
                                         self->startBehaviourAction_, true);
        co_await platform::NextFrame();
    }
}
