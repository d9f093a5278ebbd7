/*
 * Turns the local sphere into a world-space one for the collision tests and checks the radius read
 * from content.
 */
#include "platform/physics/SphereCollider.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/Transform.h"

namespace platform {

CollisionShape SphereCollider::WorldShape() const {
    const glm::mat4 matrix = transform().localToWorldMatrix();
    // The column lengths are the axis scales: scale (1, 2, 3) gives 3, so radius 0.5 becomes 1.5.
    const float stretch =
        std::max({glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                  glm::length(glm::vec3(matrix[2]))});
    // SetRadius does not check its value; abs keeps the shape's radius from going negative.
    return SphereShape{glm::vec3(matrix * glm::vec4(Center(), 1.0f)), std::abs(radius) * stretch};
}

void SphereCollider::Configure(FieldReader& fields) {
    Collider::Configure(fields);
    fields.Field("radius", radius);
    if (!std::isfinite(radius) || radius < 0.0f) {
        fields.Fail("radius", "must be finite and not negative");
    }
}

}  // namespace platform
