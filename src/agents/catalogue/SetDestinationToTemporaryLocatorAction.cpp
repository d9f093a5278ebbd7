/*
 * Sends the client to its own temporary locator and, once it rests there, tweens its heading
 * towards the same point.
 */
#include "agents/catalogue/SetDestinationToTemporaryLocatorAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

constexpr float kTurnSeconds = 0.3f;

platform::Routine Run(platform::Ref<ClientAgent> client) {
    const platform::Transform* locator = client->TemporaryLocator();
    if (locator == nullptr) {
        platform::log::Warning("Client '{}' has no temporary locator to walk to",
                               client->gameObject().name());
        co_await platform::NextFrame();
        co_return;
    }
    // Copied before the walk, so the later turn does not depend on the locator still existing.
    const glm::vec3 target = locator->position();
    co_await ActionSupport::WalkAtRest(client, target);
    // The client may have gone during the walk, and the turn dereferences it.
    if (!client) {
        co_return;
    }
    // Turning about Y alone keeps the client upright when the point lies higher or lower than it
    // does.
    const platform::Tween turn = ActionSupport::Tweens(*client).LookAt(
        client->transform(), target, kTurnSeconds, platform::AxisConstraint::Y);
    co_await turn;
}

}  // namespace

platform::Routine SetDestinationToTemporaryLocatorAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent);
}

}  // namespace Modules::Tessel::Actions
