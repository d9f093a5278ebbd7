/*
 * Measures signed distances along a unit normal, positive on the side it points to, and derives
 * ray intersections from them.
 */
#include "platform/physics/Plane.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace platform {

Plane::Plane(const glm::vec3& inNormal, float inDistance)
    : normal(glm::normalize(inNormal)), distance(inDistance) {}

// distance uses the normalised normal, so normal must stay declared first. Normal (0,2,0) through
// (0,3,0) gives distance -3.
Plane::Plane(const glm::vec3& inNormal, const glm::vec3& pointOnPlane)
    : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, pointOnPlane)) {}

float Plane::GetDistanceToPoint(const glm::vec3& point) const {
    return glm::dot(normal, point) + distance;
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-7f) {
        return std::nullopt;
    }
    // From height 5 straight down onto height 3: -2 / -1 = 2.
    const float enter = -GetDistanceToPoint(ray.origin) / facing;
    if (!std::isfinite(enter) || enter <= 0.0f) {
        return std::nullopt;
    }
    return enter;
}

}  // namespace platform
