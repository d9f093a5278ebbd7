#pragma once
// The six planes of a view-projection matrix (OpenGL clip space), for culling boxes.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>

#include "platform/physics/Bounds.h"

namespace platform {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // True unless the box lies wholly outside one of the planes.
    bool Intersects(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes_;  // inside where dot(xyz, p) + w >= 0
};

}  // namespace platform
