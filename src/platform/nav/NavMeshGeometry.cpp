/*
 * Appends one triangle to flat arrays for the mesh build, giving it three vertices of its own
 * rather than sharing any.
 */
#include "platform/nav/NavMeshGeometry.h"

#include <glm/geometric.hpp>

namespace platform {

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                  const glm::vec3& outward, bool isWalkable) {
    // For a (0,0,0), b (1,0,0), c (0,0,1) the cross product is (0,-1,0), so an upward outward
    // swaps b and c.
    const bool flip = glm::dot(glm::cross(b - a, c - a), outward) < 0.0f;
    const int first = static_cast<int>(vertices.size() / 3);
    for (const glm::vec3* corner : {&a, flip ? &c : &b, flip ? &b : &c}) {
        vertices.insert(vertices.end(), {corner->x, corner->y, corner->z});
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

}  // namespace platform
