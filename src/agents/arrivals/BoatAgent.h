#pragma once
// A boat that carries one or two clients along its route of waypoints to the destroy point;
// the clients still aboard at the end go back to the pool.
//
// Content ("BoatAgent"): "clientLocator", "clientLocatorEpic" (ids of transforms), "speed".

#include <vector>

#include "platform/scene/Component.h"

class ClientAgent;
class PathWaypoint;

namespace platform {
class Transform;
}

class BoatAgent : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    void Set(const std::vector<ClientAgent*>& agents, const std::vector<PathWaypoint*>& path,
             float speed);
    void RemoveClientAgent(ClientAgent& client);
    void DestroyBoatClients();

    const std::vector<ClientAgent*>& ClientAgents() const { return clientAgents_; }
    const std::vector<PathWaypoint*>& Path() const { return path_; }
    PathWaypoint* TargetWaypoint() const { return targetWaypoint_; }
    bool PathCompleted() const { return pathCompleted_; }
    platform::Transform* ClientLocator() const { return clientLocator_; }
    platform::Transform* ClientLocatorEpic() const { return clientLocatorEpic_; }
    float Speed() const { return speed_; }

protected:
    void Update() override;

private:
    platform::Transform* clientLocator_ = nullptr;
    platform::Transform* clientLocatorEpic_ = nullptr;
    float speed_ = 4.0f;
    std::vector<PathWaypoint*> path_;
    std::vector<ClientAgent*> clientAgents_;
    PathWaypoint* targetWaypoint_ = nullptr;
    bool pathCompleted_ = false;
};
