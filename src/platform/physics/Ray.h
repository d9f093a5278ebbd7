#pragma once
// A half-line with a unit direction, and rays from the camera through screen points.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length, or zero for a degenerate ray

    Ray() = default;
    // The direction is normalised; a zero or non-finite one gives a ray that hits nothing.
    Ray(const glm::vec3& origin, const glm::vec3& direction);

    bool IsValid() const;
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The ray from the near plane through `screenPoint` (pixels, origin at the bottom left, y up) of
// a screen of `screenSize` pixels, for the camera's view-projection matrix in OpenGL clip space.
// Works for orthographic and perspective projections alike. A zero-sized screen or a singular
// matrix gives a degenerate ray.
Ray ScreenPointToRay(const glm::mat4& viewProjection, glm::vec2 screenPoint, glm::vec2 screenSize);

}  // namespace platform
