#pragma once
// A built navigation mesh with its query object. Private to the navigation sources: this is
// the one header of the folder that includes Detour, and no public header includes it.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace platform {

struct NavMeshGeometry;

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
};

struct NavMeshData {
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;  // every area, every polygon
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    NavMeshBuildSettings settings;
    int polygonCount = 0;

    // How far above or below the surface a point still counts as standing on it.
    float VerticalTolerance() const;
    // The nearest polygon within the box of half extents around point; 0 when none.
    dtPolyRef Nearest(const glm::vec3& point, const glm::vec3& halfExtents,
                      glm::vec3& nearest) const;
};

// Runs the Recast build over the geometry; nullptr, with the reason in the log (prefixed by
// context), when nothing walkable results or a step fails.
std::unique_ptr<NavMeshData> BuildNavMeshData(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings,
                                              const std::string& context);

}  // namespace platform
