/*
 * Turns a box given in local space into a world-space oriented box using the object's transform,
 * and checks the size read from content. The shape is worked out afresh on each call, so it
 * follows the transform without cached state.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/Transform.h"

namespace platform {

CollisionShape BoxCollider::WorldShape() const {
    const Transform& frame = transform();
    const glm::mat4 matrix = frame.localToWorldMatrix();
    const glm::quat rotation = frame.rotation();
    OrientedBox box;
    box.center = glm::vec3(matrix * glm::vec4(Center(), 1.0f));
    for (glm::length_t i = 0; i < 3; ++i) {
        const glm::vec3 column(matrix[i]);
        const float stretch = glm::length(column);
        glm::vec3 unit(0.0f);
        unit[i] = 1.0f;
        // A squashed axis keeps the object's orientation so the box stays a proper frame.
        box.axes[static_cast<size_t>(i)] = stretch > 1e-12f ? column / stretch : rotation * unit;
        // Size 2 under a stretch of 3 gives a half extent of 3. SetSize does not check the sign,
        // so abs keeps the extent from going negative.
        box.halfExtents[i] = 0.5f * std::abs(size[i]) * stretch;
    }
    return box;
}

void BoxCollider::Configure(FieldReader& fields) {
    Collider::Configure(fields);
    fields.Field("size", size);
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(size[axis]) || size[axis] < 0.0f) {
            fields.Fail("size", "extents must be finite and not negative");
        }
    }
}

}  // namespace platform
