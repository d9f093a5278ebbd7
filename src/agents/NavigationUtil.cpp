/*
 * Turns walking to a point into routines that end when the walk has got far enough.
 * WaitForCompletePath first obtains a complete path and then waits for arrival. Both steps keep
 * their own weak reference to the agent, and their wait conditions stay unmet once it is gone, so
 * the code after a wait runs with a live agent.
 */
#include "agents/NavigationUtil.h"

#include <glm/geometric.hpp>

#include "agents/ArrivalProgress.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Ref.h"
#include "platform/time/Engine.h"

namespace {

using platform::NavMeshAgent;
using platform::Ref;

// Goals closer than this to the current destination keep the current path.
constexpr float kSameGoalSquared = 1e-10f;

// The search radius grows with the agent: one of height 2 accepts a mesh point up to 8 units from
// the target.
glm::vec3 GoalFor(const NavMeshAgent& agent, const glm::vec3& target) {
    return NavigationUtil::GetClosestPosition(target, 4.0f * agent.height());
}

void HeadFor(NavMeshAgent& agent, const glm::vec3& goal) {
    // The limit is on the squared length, so 1e-10 means goals within 0.00001 units count as the
    // same. The negated comparison also lets a NaN offset through to SetDestination.
    const glm::vec3 offset = agent.destination() - goal;
    // The destination is infinite until one was set: that always differs.
    if (agent.isOnNavMesh() && !(glm::dot(offset, offset) < kSameGoalSquared)) {
        agent.SetDestination(goal);
    }
}

}  // namespace

glm::vec3 NavigationUtil::GetClosestPosition(const glm::vec3& position, float radius) {
    platform::NavMeshHit hit;
    return platform::NavMesh::SamplePosition(position, radius, hit) ? hit.position : position;
}

bool NavigationUtil::IsDistanceLessThan(const NavMeshAgent* agent, float distance) {
    return agent != nullptr && agent->isOnNavMesh() && !agent->pathPending() &&
           agent->remainingDistance() <= distance;
}

bool NavigationUtil::IsNavigationCompletePath(const NavMeshAgent* agent) {
    return agent != nullptr && agent->isOnNavMesh() && !agent->pathPending() &&
           agent->remainingDistance() <= agent->stoppingDistance() &&
           (!agent->hasPath() || agent->velocity() == glm::vec3(0.0f));
}

platform::Routine NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(NavMeshAgent* agent,
                                                                              glm::vec3 target) {
    // Awaiters are named: this compiler mishandles temporaries with non-trivial captures that
    // live across a suspension.
    const Ref<NavMeshAgent> walker(agent);
    platform::WaitUntil landed([walker] { return walker && walker->isOnNavMesh(); });
    co_await landed;
    for (;;) {
        // The goal is sampled again in each round, so a change of the mesh near the target can
        // give a new destination.
        HeadFor(*walker, GoalFor(*walker, target));
        // A destroyed agent counts as still pending. This keeps the routine waiting instead of
        // reaching the dereferences below.
        platform::WaitWhile pending([walker] { return !walker || walker->pathPending(); });
        co_await pending;
        if (walker->pathStatus() == platform::NavMeshPathStatus::PathComplete) {
            co_return;
        }
    }
}

platform::Routine NavigationUtil::WaitForNavigationPathComplete(NavMeshAgent* agent) {
    const Ref<NavMeshAgent> walker(agent);
    // Lives in the routine's frame, so the reference captured below stays valid and the progress
    // seen in earlier frames is kept between checks.
    ArrivalProgress progress;
    platform::WaitUntil atRest([walker, &progress] {
        return walker && progress.Arrived(walker.Get(), walker->engine().time().time);
    });
    co_await atRest;
}

platform::Routine NavigationUtil::WaitForCompletePath(NavMeshAgent* agent, glm::vec3 target) {
    co_await WaitForSetDestinationWithPathCompleteStatus(agent, target);
    co_await WaitForNavigationPathComplete(agent);
}
