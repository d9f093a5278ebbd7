#pragma once
// Base of the box and sphere colliders. A collider takes part in ray casts and trigger overlaps
// while it is enabled on an active object; its layer is its object's layer.

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

#include "platform/physics/Bounds.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    // In the object's local space.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value) { isTrigger = value; }

    virtual CollisionShape WorldShape() const = 0;
    Bounds WorldBounds() const { return BoundsOf(WorldShape()); }
    // Where `ray` enters this collider within maxDistance, whatever its layer.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    void Configure(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    glm::vec3 center{0.0f};
    bool isTrigger = false;
    PhysicsWorld* world_ = nullptr;  // set while registered
    uint64_t sequence_ = 0;          // registration order, for deterministic answers
};

}  // namespace platform
