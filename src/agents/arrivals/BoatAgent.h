#pragma once
// A boat that carries one or two clients along its route of waypoints to the destroy point;
// the clients still aboard at the end go back to the pool. Crossing the shore trigger (a
// trigger collider on an object named "BoatTriggerCollider") hands every client aboard to the
// demon spawner, which brings it ashore while a demon is free. The boat needs a collider of its
// own on its object for the trigger to see it.
//
// Content ("BoatAgent"): "clientLocator", "clientLocatorEpic" (ids of transforms: the seats of
// the first and the second client), "speed" (units per second; a launch sets the spawner's
// boat speed).

#include <string_view>
#include <vector>

#include "platform/physics/ITriggerListener.h"
#include "platform/scene/Component.h"

class ClientAgent;
class PathWaypoint;

namespace platform {
class Transform;
}

class BoatAgent : public platform::Component, public platform::ITriggerListener {
public:
    static constexpr std::string_view shoreTriggerName = "BoatTriggerCollider";

    void Configure(platform::FieldReader& fields) override;

    // Takes the clients aboard (after any still there) and a new route; an empty route keeps
    // the boat where it is.
    void Set(const std::vector<ClientAgent*>& agents, const std::vector<PathWaypoint*>& path,
             float speed);
    void RemoveClientAgent(ClientAgent& client);
    // Every client still aboard goes back to the clients' pool, off the boat.
    void DestroyBoatClients();

    const std::vector<ClientAgent*>& ClientAgents() const { return clientAgents_; }
    const std::vector<PathWaypoint*>& Path() const { return path_; }
    PathWaypoint* TargetWaypoint() const { return targetWaypoint_; }
    bool PathCompleted() const { return pathCompleted_; }
    platform::Transform* ClientLocator() const { return clientLocator_; }
    platform::Transform* ClientLocatorEpic() const { return clientLocatorEpic_; }
    // The seat of the client with that index (0 or 1); the boat itself without one.
    platform::Transform& SeatOf(int index) const;
    float Speed() const { return speed_; }

    void OnTriggerEnter(platform::Collider& other) override;

protected:
    void Update() override;

private:
    void ReachShore();
    void CompletePath();

    platform::Transform* clientLocator_ = nullptr;
    platform::Transform* clientLocatorEpic_ = nullptr;
    float speed_ = 4.0f;
    std::vector<PathWaypoint*> path_;
    std::vector<ClientAgent*> clientAgents_;
    PathWaypoint* targetWaypoint_ = nullptr;
    bool pathCompleted_ = false;
};
