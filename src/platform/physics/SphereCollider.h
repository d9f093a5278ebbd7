#pragma once
// A sphere around `center`; its radius grows with the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }

    CollisionShape WorldShape() const override;
    void Configure(FieldReader& fields) override;

private:
    float radius = 0.5f;
};

}  // namespace platform
