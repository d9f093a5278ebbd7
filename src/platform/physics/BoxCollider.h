#pragma once
// An oriented box: `size` along the object's local axes around `center`, turned and scaled with
// the object.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) { size = value; }

    CollisionShape WorldShape() const override;
    void Configure(FieldReader& fields) override;

private:
    glm::vec3 size{1.0f};
};

}  // namespace platform
