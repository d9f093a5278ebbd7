#include "agents/ArrivalProgress.h"

#include <algorithm>
#include <cmath>

#include "agents/NavigationUtil.h"
#include "platform/nav/NavMeshAgent.h"

bool ArrivalProgress::Arrived(platform::NavMeshAgent* agent, double now) {
    if (NavigationUtil::IsNavigationCompletePath(agent)) {
        return true;
    }
    // In the air, waiting for a path or with no known way: nothing to measure yet, and the
    // count starts afresh when there is.
    const float remaining = agent != nullptr && agent->isOnNavMesh() && !agent->pathPending()
                                ? agent->remainingDistance()
                                : kUnknown;
    if (!std::isfinite(remaining)) {
        since_ = -1.0;
        return false;
    }
    const bool near = remaining <= NearDistance(*agent);
    // A fast walker may sweep past its point and come round again: only staying near counts.
    if (!near) {
        nearSince_ = -1.0;
    } else if (nearSince_ < 0.0) {
        nearSince_ = now;
    }
    if (since_ < 0.0 || agent->destination() != destination_ ||
        remaining < closest_ - progressStep) {
        destination_ = agent->destination();
        closest_ = remaining;
        since_ = now;
        return false;
    }
    if (near && now - since_ >= nearPatience && now - nearSince_ >= nearPatience) {
        agent->ResetPath();
        return true;
    }
    return now - since_ >= stallPatience;
}

float ArrivalProgress::NearDistance(const platform::NavMeshAgent& agent) {
    return agent.stoppingDistance() + std::max(nearTolerance, agent.radius());
}
