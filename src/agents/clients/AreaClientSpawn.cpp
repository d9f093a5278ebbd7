/*
 * Chooses a point, moves it to walkable ground, obtains an ordinary client from the
 * ClientsController there and passes it to its first action. The client has to be listed, turned
 * and prepared before the action starts, because the action takes over from that moment.
 */
#include "agents/clients/AreaClientSpawn.h"

#include <glm/gtc/quaternion.hpp>

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/clients/ClientsController.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"

namespace Brimvale {

using Controllers::Gameplay::ClientsController;

ClientAgent* AreaClientSpawn::Spawn(const platform::BoxCollider* area, const glm::vec3& fallback,
                                    Modules::Tessel::BehaviourAction* start, bool fromMeteor) {
    ClientsController* clients = ClientsController::Instance();
    if (clients == nullptr) {
        platform::log::Error("There is no clients controller to spawn a client from");
        return nullptr;
    }
    platform::Random& random = platform::Random::Shared();
    glm::vec3 point = fallback;
    if (area != nullptr) {
        const platform::Bounds bounds = area->WorldBounds();
        const glm::vec3 low = bounds.Min();
        const glm::vec3 high = bounds.Max();
        // Each axis is drawn separately between the corners of the world bounds, height included,
        // so the point may hang above the ground until the next step.
        point = glm::vec3(random.Range(low.x, high.x), random.Range(low.y, high.y),
                          random.Range(low.z, high.z));
    }
    point = NavigationUtil::GetClosestPosition(point, navMeshSearchDistance);
    ClientAgent* client =
        clients->SpawnClient(point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             ClientsController::TemplateSpawnGroup::DefaultTemplates);
    if (client == nullptr) {
        return nullptr;
    }
    client->SetIsClientFromMeteor(fromMeteor);
    // A whole-degree heading; the other angles stay as they are.
    glm::vec3 angles = glm::degrees(glm::eulerAngles(client->transform().localRotation()));
    // The integer Range excludes its upper end, so headings run from 0 to 359 and 360 never
    // doubles 0.
    angles.y = static_cast<float>(random.Range(0, 360));
    client->transform().SetLocalEulerAngles(angles);
    // False leaves the first move to `start`, whereas the restored crowd is prepared with true.
    client->Set(false);
    Modules::Tessel::BehaviourAction::StartAction(*client, start);
    return client;
}

}  // namespace Brimvale
