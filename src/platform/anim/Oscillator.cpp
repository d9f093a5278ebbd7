/*
 * Swings a transform about the local pose read in Awake. Each step works out position, rotation
 * and scale afresh from that rest pose and one running clock, so the offsets do not pile up into
 * drift.
 */
#include "platform/anim/Oscillator.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

#include "platform/render/RenderWorld.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace platform {

Oscillator::Oscillator() : AnimatedComponent(Group::Poses) {}

void Oscillator::Configure(FieldReader& fields) {
    fields.Field("spin", spin_);
    fields.Field("bob", bob_);
    fields.Field("sway", sway_);
    fields.Field("pulse", pulse_);
    fields.Field("frequency", frequency_);
    fields.Field("phase", phase_);
    if (!std::isfinite(frequency_) || frequency_ < 0.0f) {
        fields.Fail("frequency", "must be 0 or more");
    }
}

void Oscillator::Awake() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    restScale_ = transform().localScale();
    // Neighbours out of step: a phase from the object's place in the scene.
    time_ = phase_ + static_cast<float>(gameObject().instanceId() % 97) * 0.37f;
}

void Oscillator::Advance(float deltaTime) {
    const RenderWorld* world = engine().FindFacility<RenderWorld>();
    if (world == nullptr || world->backend() == nullptr) {
        return;
    }
    // Kept below an hour so that float steps stay fine. A spin in whole degrees per second wraps
    // unseen: 1 degree per second makes exactly 10 turns in 3600 s.
    time_ = std::fmod(time_ + deltaTime, 3600.0f);
    // Under reduced motion a prop keeps turning steadily but stops bobbing, swaying and pulsing.
    const float amplitude = engine().reducedMotion() ? 0.0f : 1.0f;
    const float wave = amplitude * std::sin(glm::two_pi<float>() * frequency_ * time_);
    // Runs at 0.7 of the frequency, so the turn about y falls out of step with x and z: at 0.5 Hz
    // the wave takes 2 s and this one about 2.9 s.
    const float across = amplitude * std::cos(glm::two_pi<float>() * frequency_ * time_ * 0.7f);
    transform().SetLocalPosition(restPosition_ + bob_ * wave);
    const glm::vec3 turn = spin_ * time_ + sway_ * glm::vec3(wave, across, wave);
    transform().SetLocalRotation(restRotation_ * glm::quat(glm::radians(turn)));
    transform().SetLocalScale(restScale_ * (1.0f + pulse_ * wave));
}

}  // namespace platform
