#pragma once
// A prop that moves by itself: it spins, bobs, sways or pulses about the pose it was authored in
// (a boat on the lava, a turning wheel, a torch's flame, a floating crystal). Only where the
// scene is drawn; headless the prop stays at rest. Under the engine's reduced motion only the
// spin remains.
//
// Content ("Oscillator"): "spin" (degrees per second about x, y, z), "bob" (the largest offset,
// [x, y, z]), "sway" (the largest turn in degrees, [x, y, z]), "pulse" (the largest relative
// growth), "frequency" (Hz, 0.5), "phase" (seconds; each object also starts at a phase of its
// own, so neighbours never move in step).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

class Oscillator final : public AnimatedComponent {
public:
    Oscillator();

    void Configure(FieldReader& fields) override;
    void Advance(float deltaTime) override;

protected:
    void Awake() override;

private:
    glm::vec3 spin_{0.0f};
    glm::vec3 bob_{0.0f};
    glm::vec3 sway_{0.0f};
    float pulse_ = 0.0f;
    float frequency_ = 0.5f;
    float phase_ = 0.0f;
    float time_ = 0.0f;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale_{1.0f};
};

}  // namespace platform
