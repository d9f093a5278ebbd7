/*
 * Forwards navigation-mesh queries to the NavigationSystem of an engine. The overloads without an
 * engine look up Engine::Current() and pass it on to the ones that take it. When there is no
 * current engine, or the engine has no system, the result is still overwritten with a defined
 * "nothing found" value.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavigationSystem.h"

namespace platform {

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) {
    if (Engine* engine = Engine::Current()) {
        return SamplePosition(*engine, point, maxDistance, hit);
    }
    // Overwrites what an earlier query left in hit: distance becomes infinite, hit.hit false, and
    // the position falls back to the queried point.
    hit = NavMeshHit{};
    hit.position = point;
    return false;
}

bool NavMesh::SamplePosition(Engine& engine, const glm::vec3& point, float maxDistance,
                             NavMeshHit& hit) {
    if (const NavigationSystem* system = NavigationSystem::Find(engine)) {
        return system->SamplePosition(point, maxDistance, hit);
    }
    hit = NavMeshHit{};
    hit.position = point;
    return false;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    if (Engine* engine = Engine::Current()) {
        return CalculatePath(*engine, from, to, path);
    }
    // Drops the corners of an earlier path; the default status is PathInvalid.
    path = NavMeshPath{};
    return false;
}

bool NavMesh::CalculatePath(Engine& engine, const glm::vec3& from, const glm::vec3& to,
                            NavMeshPath& path) {
    if (const NavigationSystem* system = NavigationSystem::Find(engine)) {
        return system->CalculatePath(from, to, path);
    }
    path = NavMeshPath{};
    return false;
}

NavMeshTriangulation NavMesh::CalculateTriangulation(const Engine& engine) {
    if (const NavigationSystem* system = NavigationSystem::Find(engine)) {
        return system->Triangulation();
    }
    return {};
}

}  // namespace platform
