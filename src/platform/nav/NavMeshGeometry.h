#pragma once
// World-space triangles collected from a level for the mesh build.

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace platform {

struct NavMeshGeometry {
    std::vector<float> vertices;          // x, y, z per vertex
    std::vector<int> triangles;           // three vertex indices per triangle
    std::vector<unsigned char> walkable;  // per triangle: 1 when it may be walked on

    // Winds the triangle so that its normal points along `outward` (the build reads slopes
    // from the winding).
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec3& outward, bool isWalkable);
    std::size_t triangleCount() const { return walkable.size(); }
    bool empty() const { return walkable.empty(); }
};

}  // namespace platform
