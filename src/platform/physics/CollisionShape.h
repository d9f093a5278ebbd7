#pragma once
// World-space shapes of colliders and the geometric tests between them.

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <variant>

#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"

namespace platform {

struct OrientedBox {
    glm::vec3 center{0.0f};
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 halfExtents{0.5f};
};

struct SphereShape {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

using CollisionShape = std::variant<OrientedBox, SphereShape>;

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

Bounds BoundsOf(const CollisionShape& shape);
// Touching counts as overlapping.
bool Overlaps(const CollisionShape& a, const CollisionShape& b);
// Where the ray enters the shape within maxDistance. A ray that starts inside does not hit it.
std::optional<ShapeHit> RaycastShape(const CollisionShape& shape, const Ray& ray,
                                     float maxDistance);

}  // namespace platform
