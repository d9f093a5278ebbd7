#pragma once
// Brings the tutorial's first clients into the park: one per frame at random walkable points of
// the spawn area, each turned a random way and started on the configured action.
//
// Content ("TutorialSpawnerController"): "spawnRange" (id of an object with a BoxCollider),
// "startBehaviourAction" (id of an object with a BehaviourAction).

#include "core/ServiceSingleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace platform {
class BoxCollider;
}

namespace Modules::Tessel {
class BehaviourAction;
}

class TutorialSpawnerController : public Brimvale::ServiceSingleton<TutorialSpawnerController> {
public:
    void Configure(platform::FieldReader& fields) override;

    void SpawnCustomers(int count);

private:
    static platform::Routine SpawnOnePerFrame(platform::Ref<TutorialSpawnerController> self,
                                              int count);
    void SpawnCustomer();

    platform::BoxCollider* spawnRange_ = nullptr;
    Modules::Tessel::BehaviourAction* startBehaviourAction_ = nullptr;
};
