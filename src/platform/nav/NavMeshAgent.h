#pragma once
// A walking agent on the navigation mesh. The engine's navigation crowd moves it each frame and
// writes its position (feet on the mesh plus baseOffset) to the transform.
//
// The agent is in the crowd while it is enabled, active and standing on the mesh. When its
// transform is moved from outside (a tween, a jump) it follows: still near the mesh it is placed
// there and goes on to its destination; away from the mesh (in mid-air) it leaves the crowd
// and rejoins once its transform is near the mesh again. Disabling it ends its path.

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>

#include "platform/nav/NavMesh.h"
#include "platform/scene/Component.h"

namespace platform {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed() const { return speed_; }
    void SetSpeed(float value);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second; 0 keeps rotation
    void SetAngularSpeed(float value);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float value);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float value);
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool value);

    // Computes the path at once. A destination equal to the one being followed keeps the current
    // path. False when the agent is not on the mesh or no path can be found.
    bool SetDestination(const glm::vec3& target);
    // The point last passed to SetDestination; infinite components until then.
    const glm::vec3& destination() const { return destination_; }
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    bool hasPath() const;
    // Along the path to its end; 0 without a path, infinity while it is not known.
    float remainingDistance() const;
    // remainingDistance() > distance, answered from the corners ahead when they already reach
    // past it: the per-frame walking checks need no full path walk.
    bool remainingDistanceExceeds(float distance) const;
    glm::vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    // Moves the agent to the nearest mesh point at target and ends its path; false (nothing
    // changes) when target is not near the mesh.
    bool Warp(const glm::vec3& target);
    // Ends the path; the agent brakes and stands.
    void ResetPath();

    // Paths computed for this agent so far, for tests of path reuse.
    int pathComputations() const { return pathComputations_; }

    void Configure(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationSystem;

    void ParametersChanged();
    void Detach();

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool autoBraking_ = true;

    // Run-time state kept by the navigation system.
    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    bool listed_ = false;
    glm::vec3 destination_{std::numeric_limits<float>::infinity()};
    bool following_ = false;      // a destination is set and not reset
    bool targetOffMesh_ = false;  // the destination lies away from the mesh
    bool holding_ = false;        // within stoppingDistance: stands while its path stays
    bool arrived_ = false;        // reached the path end: the path is done
    glm::vec3 end_{0.0f};         // where it arrived
    bool crowdPlanning_ = false;  // the crowd is replanning the path
    bool finalApproach_ = false;  // within the crowd's braking distance of the path end
    float speedScale_ = 1.0f;     // makes up for the crowd's braking when autoBraking is off
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathComplete;
    glm::vec3 velocity_{0.0f};
    glm::vec3 placed_{0.0f};  // feet position last written to the transform
    mutable float remaining_ = 0.0f;
    mutable int64_t remainingTick_ = -1;
    int pathComputations_ = 0;
};

}  // namespace platform
