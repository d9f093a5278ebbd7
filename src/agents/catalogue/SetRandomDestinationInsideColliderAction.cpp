/*
 * Picks a random point in an area's world bounds and sends the client there, with its demon beside
 * it if asked. The first wait ends once the client's path is resolved, so the demon can set off
 * while the client is still walking; the last wait is for the client's arrival.
 */
#include "agents/catalogue/SetRandomDestinationInsideColliderAction.h"

#include <glm/trigonometric.hpp>

#include <cmath>

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/catalogue/ActionSupport.h"
#include "agents/demons/DemonAgent.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

// Each axis is drawn on its own, so the point lies in the box but not necessarily in the shape: a
// sphere of radius 1 at the origin allows (0.9, 0.9, 0.9), about 1.56 from its centre.
glm::vec3 RandomPointIn(const platform::Bounds& bounds) {
    platform::Random& random = platform::Random::Shared();
    const glm::vec3 low = bounds.Min();
    const glm::vec3 high = bounds.Max();
    const float x = random.Range(low.x, high.x);
    const float y = random.Range(low.y, high.y);
    const float z = random.Range(low.z, high.z);
    return {x, y, z};
}

// Beside the client rather than on top of it: 1 unit away in a random direction on the ground.
glm::vec3 RandomOffset() {
    // Cosine and sine of one angle give a length of 1: 90 degrees yields about (0, 0, 1).
    const float angle = glm::radians(platform::Random::Shared().Range(0.0f, 360.0f));
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

platform::Routine Run(platform::Ref<ClientAgent> client, platform::Ref<platform::Collider> area,
                      bool withDemon) {
    // Ends without even a frame's wait, and the client gets no new destination.
    if (!area || !area->gameObject().activeInHierarchy()) {
        co_return;
    }
    const glm::vec3 point = RandomPointIn(area->WorldBounds());
    co_await ActionSupport::WalkResolved(client, point);
    if (!client) {
        co_return;
    }
    if (DemonAgent* demon = client->ClientDemonAgent(); demon != nullptr && withDemon) {
        demon->PlayShowTween(*client);
        co_await NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(
            demon->NavigationAgent(), point + RandomOffset());
    }
    // The client is checked again because the demon's wait may have spanned frames.
    if (client && client->NavigationAgent() != nullptr) {
        co_await NavigationUtil::WaitForNavigationPathComplete(client->NavigationAgent());
    }
}

}  // namespace

void SetRandomDestinationInsideColliderAction::Configure(platform::FieldReader& fields) {
    fields.Reference("locator", locator_);
    fields.Field("withDemon", withDemon_);
}

platform::Routine SetRandomDestinationInsideColliderAction::GetActionEnumerator(
    ClientAgent& agent) {
    return Run(&agent, locator_, withDemon_);
}

}  // namespace Modules::Tessel::Actions
