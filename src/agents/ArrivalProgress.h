#pragma once
// Whether a walker has got as close to its destination as it is going to. In a crowd an agent
// can stand a hand's breadth from its point for good, pushed back and forth by its neighbours,
// so a wait for an exact arrival at zero velocity may never end. Besides being at rest in the
// strict sense (NavigationUtil::IsNavigationCompletePath), an agent counts as arrived when it is
// near its point (within its stopping distance plus the larger of nearTolerance and its radius:
// two agents sent to one point each stand about a radius off it) and has stayed there, no longer
// closing in, for nearPatience seconds, or when it has got no closer for stallPatience seconds
// wherever it is. One that is near is stopped where it stands, so that it no longer pushes into
// whoever holds its point and is at rest in the strict sense from then on; one held off further
// away keeps trying, and gets there once the way clears.
//
// One instance follows one wait: it remembers the closest the agent came and since when it has
// come no closer; a new destination starts the count again.

#include <glm/vec3.hpp>

#include <limits>

namespace platform {
class NavMeshAgent;
}

class ArrivalProgress {
public:
    static constexpr float nearTolerance = 0.15f;
    // Getting this much closer is progress; crowds jostle agents by less.
    static constexpr float progressStep = 0.05f;
    static constexpr double nearPatience = 0.5;
    static constexpr double stallPatience = 3.0;

    // One look at the agent at game time `now` (seconds); true once it has arrived as above.
    bool Arrived(platform::NavMeshAgent* agent, double now);
    // Within this of the end of its path an agent is near its point.
    static float NearDistance(const platform::NavMeshAgent& agent);

private:
    static constexpr float kUnknown = std::numeric_limits<float>::infinity();

    glm::vec3 destination_{kUnknown};
    float closest_ = kUnknown;
    double since_ = -1.0;      // game time of the last progress; -1 while not measuring
    double nearSince_ = -1.0;  // since when it has stayed near its point; -1 while it is not
};
