/*
 * Forwards ray and line queries to the physics world of the current engine. The overloads taking
 * origin and direction wrap them in a Ray and call the Ray overload, which looks up the world
 * through CurrentWorld. Without a current engine, or when no world is found for it, a query
 * reports no hits.
 */
#include "platform/physics/Physics.h"

#include "platform/time/Engine.h"

namespace platform {

// May return nullptr, which callers must check. The pointer is fetched for each query and not
// kept, so a change of current engine takes effect on the next call.
const PhysicsWorld* Physics::CurrentWorld() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? PhysicsWorld::Find(*engine) : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), maxDistance, mask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr ? world->Raycast(ray, maxDistance, mask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr ? world->RaycastAll(ray, maxDistance, mask, triggers)
                            : std::vector<RaycastHit>();
}

// Both end points go to the world as given, so no Ray or maximum distance is needed here.
std::optional<RaycastHit> Physics::Linecast(const glm::vec3& start, const glm::vec3& end,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr ? world->Linecast(start, end, mask, triggers) : std::nullopt;
}

}  // namespace platform
