#include "agents/ArrivalProgress.h"

#include <cmath>

#include "agents/NavigationUtil.h"
#include "platform/nav/NavMeshAgent.h"

bool ArrivalProgress::AtRest(const platform::NavMeshAgent* agent, double now) {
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
    if (since_ < 0.0 || agent->destination() != destination_ ||
        remaining < closest_ - progressStep) {
        destination_ = agent->destination();
        closest_ = remaining;
        since_ = now;
        return false;
    }
    const bool near = remaining <= agent->stoppingDistance() + nearTolerance;
    return now - since_ >= (near ? nearPatience : stallPatience);
}
