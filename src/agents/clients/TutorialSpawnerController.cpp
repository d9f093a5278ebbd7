#include "agents/clients/TutorialSpawnerController.h"

#include <glm/gtc/quaternion.hpp>

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/clients/ClientsController.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"

using Brimvale::Controllers::Gameplay::ClientsController;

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
    for (int i = 0; i < count && self; ++i) {
        self->SpawnCustomer();
        co_await platform::NextFrame();
    }
}

void TutorialSpawnerController::SpawnCustomer() {
    ClientsController* clients = ClientsController::Instance();
    if (clients == nullptr) {
        platform::log::Error("The tutorial spawner has no clients controller to spawn from");
        return;
    }
    platform::Random& random = platform::Random::Shared();
    glm::vec3 point = transform().position();
    if (spawnRange_ != nullptr) {
        const platform::Bounds area = spawnRange_->WorldBounds();
        const glm::vec3 low = area.Min();
        const glm::vec3 high = area.Max();
        point = glm::vec3(random.Range(low.x, high.x), random.Range(low.y, high.y),
                          random.Range(low.z, high.z));
    }
    point = NavigationUtil::GetClosestPosition(point, navMeshSearchDistance);
    ClientAgent* client =
        clients->SpawnClient(point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             ClientsController::TemplateSpawnGroup::DefaultTemplates);
    if (client == nullptr) {
        return;
    }
    // A whole-degree heading; the other angles stay as they are.
    glm::vec3 angles = glm::degrees(glm::eulerAngles(client->transform().localRotation()));
    angles.y = static_cast<float>(random.Range(0, 360));
    client->transform().SetLocalEulerAngles(angles);
    client->Set(false);
    Modules::Tessel::BehaviourAction::StartAction(*client, startBehaviourAction_);
}
