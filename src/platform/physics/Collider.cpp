/*
 * Ties a collider's time in the physics world to its enabled state and answers ray casts against
 * this one shape. Enabling registers it, and world_ then tells both OnDisable and the destructor
 * whether there is still a world to leave.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/FieldReader.h"

namespace platform {

Collider::~Collider() {
    // Normally OnDisable has already left the world; this covers a component dropped without it.
    if (world_ != nullptr) {
        world_->Unregister(*this, false);
    }
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    // RaycastShape knows only geometry, so the collider and its object are filled in below.
    const auto hit = RaycastShape(WorldShape(), ray, maxDistance);
    if (!hit) {
        return std::nullopt;
    }
    RaycastHit result;
    result.point = ray.GetPoint(hit->distance);
    result.normal = hit->normal;
    result.distance = hit->distance;
    // The hit carries a mutable pointer although the query is const.
    result.collider = const_cast<Collider*>(this);
    result.gameObject = &gameObject();
    return result;
}

void Collider::Configure(FieldReader& fields) {
    fields.Field("center", center);
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        fields.Fail("center", "expected finite numbers");
    }
    fields.Field("isTrigger", isTrigger);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(engine()).Register(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Unregister(*this, true);
    }
}

}  // namespace platform
