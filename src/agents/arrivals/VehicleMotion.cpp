/*
 * Computes one frame of travel for any vehicle from its transform and route, keeping no state of
 * its own. Advance edits the caller's route in place, removing waypoints as they are reached, and
 * its result tells the caller what happened. Callers must therefore pass the same vector each
 * frame.
 */
#include "agents/arrivals/VehicleMotion.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "agents/arrivals/PathWaypoint.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Blends the rotation towards the direction by deltaTime times turnRate: a frame of 0.02 s covers
// a fifth of the blend, and one of 0.1 s or more turns all the way.
void TurnTowards(platform::Transform& vehicle, const glm::vec3& direction, float deltaTime) {
    // A direction this short can't be normalized reliably.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    const glm::vec3 forward = glm::normalize(direction);
    // Looking almost straight up or down leaves kUp parallel to forward and the rotation
    // undefined, so another axis serves as up.
    const glm::vec3 up =
        std::abs(glm::dot(forward, kUp)) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : kUp;
    const glm::quat desired = glm::quatLookAtLH(forward, up);
    glm::quat current = vehicle.rotation();
    if (glm::dot(current, desired) < 0.0f) {
        current = -current;  // the short way round
    }
    const float factor = std::clamp(deltaTime * VehicleMotion::turnRate, 0.0f, 1.0f);
    vehicle.SetRotation(glm::normalize(current * (1.0f - factor) + desired * factor));
}

}  // namespace

VehicleMotion::Step VehicleMotion::Advance(platform::Transform& vehicle,
                                           std::vector<PathWaypoint*>& path, float speed,
                                           float deltaTime, bool turn) {
    std::erase(path, nullptr);
    if (path.empty()) {
        return Step::NoPath;
    }
    const glm::vec3 target = path.front()->transform().position();
    const glm::vec3 position = vehicle.position();
    const glm::vec3 toTarget = target - position;
    if (turn && toTarget != glm::vec3(0.0f)) {
        TurnTowards(vehicle, toTarget, deltaTime);
    }
    const float distance = glm::length(toTarget);
    if (distance > arrivalDistance) {
        // Clamped at 0 so that a negative speed holds the vehicle still instead of backing it
        // away.
        const float step = std::max(speed * deltaTime, 0.0f);
        // At speed 4 and 0.05 s the step is 0.2: from 0.5 away the vehicle covers 40 percent of
        // the gap, from 0.15 away it lands exactly on the target. The distance exceeds
        // arrivalDistance here, so the division can't be by zero.
        vehicle.SetPosition(step >= distance ? target : position + toTarget * (step / distance));
        return Step::Moving;
    }
    if (path.size() > 1) {
        // The vehicle doesn't move in this frame; it heads for the following waypoint on the next
        // call.
        path.erase(path.begin());
        return Step::NextWaypoint;
    }
    return Step::AtLastWaypoint;
}

bool VehicleMotion::IsAt(const platform::Transform& vehicle, const PathWaypoint* waypoint) {
    return waypoint != nullptr &&
           glm::length(waypoint->transform().position() - vehicle.position()) <= arrivalDistance;
}
