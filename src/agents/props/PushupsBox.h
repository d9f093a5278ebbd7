#pragma once
// A box a client carries on its back while doing push-ups. It remembers where it stood when
// it woke (world position and rotation, parent), so that it can be put back after a client has
// carried it.
//
// Content ("PushupsBox"): no fields.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

class PushupsBox : public platform::Component {
public:
    // Re-attaches it to its parent and restores its world position and rotation.
    void ResetTransformToBase();

    const glm::vec3& BasePos() const { return basePos_; }
    const glm::quat& BaseRot() const { return baseRot_; }
    platform::Transform* BaseParent() const { return baseParent_; }

protected:
    void Awake() override;

private:
    glm::vec3 basePos_{0.0f};
    glm::quat baseRot_{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Transform* baseParent_ = nullptr;
};
