/*
 * Stores a box as center and half size, so containment and overlap become per-axis distance
 * comparisons in which touching counts.
 */
#pragma once
// An axis-aligned box in world space.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
    }
    // Centers 3 apart with extents 1 and 2 on that axis still pass, as 3 <= 3.
    bool Intersects(const Bounds& other) const {
        return glm::all(
            glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
    }
};

}  // namespace platform
