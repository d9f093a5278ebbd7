#pragma once
// Whether a walker has got as close to its destination as it is going to. In a crowd an agent
// can stand a hand's breadth from its point for good, pushed back and forth by its neighbours,
// so a wait for an exact arrival at zero velocity may never end. Besides being at rest in the
// strict sense (NavigationUtil::IsNavigationCompletePath), an agent counts as arrived when it is
// within its stopping distance plus nearTolerance and has stopped closing in for nearPatience
// seconds, or when it has got no closer to its point for stallPatience seconds wherever it is.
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
    bool AtRest(const platform::NavMeshAgent* agent, double now);

private:
    static constexpr float kUnknown = std::numeric_limits<float>::infinity();

    glm::vec3 destination_{kUnknown};
    float closest_ = kUnknown;
    double since_ = -1.0;  // game time of the last progress; -1 while not measuring
};
