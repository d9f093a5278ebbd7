/*
 * SpawnCustomers starts a routine that spawns one client, waits a frame and repeats, which spreads
 * the cost of a crowd over several frames.
 */
#include "agents/clients/TutorialSpawnerController.h"

#include "agents/BehaviourAction.h"
#include "agents/clients/AreaClientSpawn.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/FieldReader.h"

using Brimvale::AreaClientSpawn;

void TutorialSpawnerController::Configure(platform::FieldReader& fields) {
    fields.Reference("spawnRange", spawnRange_);
    fields.Reference("startBehaviourAction", startBehaviourAction_);
}

void TutorialSpawnerController::SpawnCustomers(int count) {
    if (count > 0) {
        StartRoutine(SpawnOnePerFrame(platform::Ref<TutorialSpawnerController>(this), count));
    }
}

platform::Routine TutorialSpawnerController::SpawnOnePerFrame(
    platform::Ref<TutorialSpawnerController> self, int count) {
    // The routine is static and holds a Ref, tested again after each wait, because the controller
    // may be destroyed while it is suspended.
    for (int i = 0; i < count && self; ++i) {
        self->SpawnCustomer();
        co_await platform::NextFrame();
    }
}

void TutorialSpawnerController::SpawnCustomer() {
    AreaClientSpawn::Spawn(spawnRange_, transform().position(), startBehaviourAction_, false);
}
