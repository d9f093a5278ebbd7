/*
 * Picks a random point in a collider's area and walks a client's demon there. The choice between
 * walking, waiting a frame and ending at once is made before any coroutine starts.
 */
#include "agents/demons/DemonSetRandomDestinationInsideColliderAction.h"

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/demons/DemonAgent.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine WalkDemonTo(platform::NavMeshAgent* walker, glm::vec3 target) {
    co_await NavigationUtil::WaitForCompletePath(walker, target);
}

platform::Routine OneFrame() {
    co_await platform::NextFrame();
}

platform::Routine Done() {
    co_return;
}

}  // namespace

void DemonSetRandomDestinationInsideColliderAction::Configure(platform::FieldReader& fields) {
    fields.Reference("locator", locator_);
}

platform::Routine DemonSetRandomDestinationInsideColliderAction::GetActionEnumerator(
    ClientAgent& agent) {
    DemonAgent* demon = agent.ClientDemonAgent();
    platform::NavMeshAgent* walker = demon != nullptr ? demon->NavigationAgent() : nullptr;
    // Tested before the area, so a missing walker costs one frame even when the area is inactive
    // too.
    if (walker == nullptr) {
        return OneFrame();
    }
    if (locator_ == nullptr || !locator_->gameObject().activeInHierarchy()) {
        return Done();
    }
    // The bounds are aligned to the world axes, so the point can lie beside a rotated or round
    // shape. With x from 2 to 6 and z from -1 to 3 it may be (4.5, y, 0), y being the demon's
    // height.
    const platform::Bounds area = locator_->WorldBounds();
    const glm::vec3 low = area.Min();
    const glm::vec3 high = area.Max();
    platform::Random& random = platform::Random::Shared();
    const glm::vec3 target(random.Range(low.x, high.x), demon->transform().position().y,
                           random.Range(low.z, high.z));
    return WalkDemonTo(walker, target);
}

}  // namespace Modules::Tessel::Actions
