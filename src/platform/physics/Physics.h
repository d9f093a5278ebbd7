/*
 * Stateless front to PhysicsWorld: the members are static, and CurrentWorld supplies the world to
 * query. Signatures and defaults mirror those of PhysicsWorld, so a call without options has no
 * distance limit, looks at every layer and counts triggers as hits. Each ray query comes in two
 * forms, one taking an origin and a direction, the other a Ray.
 */
#pragma once
// Ray casts against the colliders of the current engine, for callers with no object at hand.

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // end is a point, not a direction; both are vec3, so mixing them up still compiles.
    static std::optional<RaycastHit> Linecast(
        const glm::vec3& start, const glm::vec3& end, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

private:
    // A pointer, because an engine may have no world yet: PhysicsWorld::Find returns nullptr in
    // that case.
    static const PhysicsWorld* CurrentWorld();
};

}  // namespace platform
