/*
 * Walks a client's demon to a spot just ahead of the client, fixed when the action starts.
 */
#include "agents/demons/DemonSetDestinationToFrontOfClientAgent.h"

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/demons/DemonAgent.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine WalkDemonTo(platform::NavMeshAgent* walker, glm::vec3 target) {
    if (walker == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    co_await NavigationUtil::WaitForCompletePath(walker, target);
}

}  // namespace

platform::Routine DemonSetDestinationToFrontOfClientAgent::GetActionEnumerator(ClientAgent& agent) {
    // The point is local to the client: at (4, 0, 5), unscaled and facing +X, it becomes (5, 0,
    // 5). A client that moves on is not followed.
    DemonAgent* demon = agent.ClientDemonAgent();
    return WalkDemonTo(demon != nullptr ? demon->NavigationAgent() : nullptr,
                       agent.transform().TransformPoint(glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace Modules::Tessel::Actions
