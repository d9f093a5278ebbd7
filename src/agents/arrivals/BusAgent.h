#pragma once
// The second kind of vehicle: it travels its waypoints exactly like a boat but never turns, and
// on arrival raises BusAgentEvent::PathCompleted and forgets its route. No level gives a bus a
// route yet, so none moves.
//
// Content ("BusAgent"): "clientLocator" (id of a transform), "speed" (units per second, 4).

#include <vector>

#include "platform/scene/Component.h"

class PathWaypoint;

namespace platform {
class Transform;
}

class BusAgent : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    void SetPath(const std::vector<PathWaypoint*>& path);

    platform::Transform* ClientLocator() const { return clientLocator_; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    const std::vector<PathWaypoint*>& Path() const { return path_; }
    PathWaypoint* TargetWaypoint() const { return targetWaypoint_; }
    bool PathCompleted() const { return pathCompleted_; }

protected:
    void Update() override;

private:
    platform::Transform* clientLocator_ = nullptr;
    float speed_ = 4.0f;
    std::vector<PathWaypoint*> path_;
    PathWaypoint* targetWaypoint_ = nullptr;
    bool pathCompleted_ = false;
};
