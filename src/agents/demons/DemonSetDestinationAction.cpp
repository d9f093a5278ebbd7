/*
 * Sends a client's demon to a fixed point through the navigation helpers. The walker and the point
 * are settled when the action starts, and the coroutine waits on them.
 */
#include "agents/demons/DemonSetDestinationAction.h"

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/demons/DemonAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine WalkDemon(platform::NavMeshAgent* walker, glm::vec3 target,
                            bool waitForComplete) {
    // The single frame keeps the action from ending at once when there is nobody to walk.
    if (walker == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    co_await NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(walker, target);
    if (waitForComplete) {
        co_await NavigationUtil::WaitForNavigationPathComplete(walker);
    }
}

}  // namespace

void DemonSetDestinationAction::Configure(platform::FieldReader& fields) {
    fields.Reference("locator", locator_);
    fields.Field("waitForComplete", waitForComplete_);
}

platform::Routine DemonSetDestinationAction::GetActionEnumerator(ClientAgent& agent) {
    DemonAgent* demon = agent.ClientDemonAgent();
    // Without a locator the goal is this action's own object. The position is copied here, so a
    // locator that moves later is not followed.
    const glm::vec3 target = locator_ != nullptr ? locator_->position() : transform().position();
    return WalkDemon(demon != nullptr ? demon->NavigationAgent() : nullptr, target,
                     waitForComplete_);
}

}  // namespace Modules::Tessel::Actions
