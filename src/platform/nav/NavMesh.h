#pragma once
// Queries on the navigation mesh of an engine: nearest point and path. They answer "nothing
// found" while no mesh is built.

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace platform {

class Engine;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

struct NavMeshPath {
    std::vector<glm::vec3> corners;  // start to end, both included
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// The walkable polygons of a mesh as triangles, for drawing and debugging.
struct NavMeshTriangulation {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
};

class NavMesh {
public:
    // The nearest point of the mesh within maxDistance of point, over all areas.
    static bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit);
    static bool SamplePosition(Engine& engine, const glm::vec3& point, float maxDistance,
                               NavMeshHit& hit);
    // True when a complete or a partial path was found.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    static bool CalculatePath(Engine& engine, const glm::vec3& from, const glm::vec3& to,
                              NavMeshPath& path);
    // Every triangle of the mesh in use; empty while no mesh is built.
    static NavMeshTriangulation CalculateTriangulation(const Engine& engine);
};

}  // namespace platform
