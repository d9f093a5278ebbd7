#pragma once
// Walking on the navigation mesh as routines that behaviour actions wait on, with the retries and
// tolerances the game relies on. A destination is given again only when the goal has moved, so
// clients that re-issue their queue spot several times a second cause no path computation.
//
// The routines hold the agent weakly: one destroyed while they wait simply never resolves.

#include <glm/vec3.hpp>

#include "platform/routine/Routine.h"

namespace platform {
class NavMeshAgent;
}

class NavigationUtil {
public:
    // The nearest mesh point within radius over all areas, or position itself without one.
    static glm::vec3 GetClosestPosition(const glm::vec3& position, float radius);
    // On the mesh, no path pending and at most `distance` left to go.
    static bool IsDistanceLessThan(const platform::NavMeshAgent* agent, float distance);
    // At rest at the destination: on the mesh, no path pending, within the stopping distance,
    // and either without a path or with a velocity of exactly zero.
    static bool IsNavigationCompletePath(const platform::NavMeshAgent* agent);

    // Waits until the agent is on the mesh, heads it for the mesh point nearest the target and
    // ends once its path is complete; partial and invalid paths are retried every frame.
    static platform::Routine WaitForSetDestinationWithPathCompleteStatus(
        platform::NavMeshAgent* agent, glm::vec3 target);
    // Ends in the first frame (from the next one on) in which the agent is at rest, or has got
    // as close as the crowd lets it (ArrivalProgress).
    static platform::Routine WaitForNavigationPathComplete(platform::NavMeshAgent* agent);
    // The two above, one after the other.
    static platform::Routine WaitForCompletePath(platform::NavMeshAgent* agent, glm::vec3 target);
};
