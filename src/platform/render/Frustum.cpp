/*
 * Culls boxes against six planes taken from a view-projection matrix, in the space that matrix
 * maps from. A box near a corner can pass although it is out of view, since each plane is tested
 * on its own.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace platform {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix combined (Gribb and Hartmann): left, right, bottom, top, near, far.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        // A degenerate plane keeps its raw values, since dividing by a zero length would give NaN
        // or infinity.
        if (length > 0.0f && std::isfinite(length)) {
            plane /= length;
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // How far the box reaches from its centre along the normal, whichever corner that is.
        const float reach = std::abs(normal.x) * box.extents.x +
                            std::abs(normal.y) * box.extents.y + std::abs(normal.z) * box.extents.z;
        if (glm::dot(normal, box.center) + plane.w < -reach) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
