#pragma once
// An infinite plane: the points p with dot(normal, p) + distance = 0.

#include <glm/vec3.hpp>

#include <optional>

#include "platform/physics/Ray.h"

namespace platform {

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The normal is normalised.
    Plane(const glm::vec3& normal, float distance);
    Plane(const glm::vec3& normal, const glm::vec3& pointOnPlane);

    float GetDistanceToPoint(const glm::vec3& point) const;
    // The distance along the ray to where it meets the plane in front of its origin; none when it
    // runs parallel or the plane lies behind.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace platform
