#pragma once
// How boats and buses travel their waypoints: straight at the next one at their own speed,
// never past it, turning towards it on the way if they turn at all. A waypoint counts as
// reached within arrivalDistance; the last one of a route is never dropped, so a vehicle that
// has arrived keeps it as its target.

#include <vector>

class PathWaypoint;

namespace platform {
class Transform;
}

class VehicleMotion {
public:
    static constexpr float arrivalDistance = 0.1f;
    static constexpr float turnRate = 10.0f;

    enum class Step {
        NoPath,          // nothing to follow
        Moving,          // still on the way to the next waypoint
        NextWaypoint,    // reached it; the following one is next
        AtLastWaypoint,  // reached the last one of the route
    };

    // One frame of travel. Missing waypoints are dropped from the route.
    static Step Advance(platform::Transform& vehicle, std::vector<PathWaypoint*>& path, float speed,
                        float deltaTime, bool turn);
    static bool IsAt(const platform::Transform& vehicle, const PathWaypoint* waypoint);
};
