#pragma once
// Timeline signal receiver: starts and stops a particle effect of the scene.
//
// Operations (signal names): "PlayParticles", "StopParticles" (stops emitting; live particles
// fade out).
//
// Content ("ParticlesSignalAction"): "particles" (id of an object with a ParticleSystem),
// "withChildren" (false: the systems below it too).

#include <string_view>

#include "platform/anim/ISignalReceiver.h"
#include "platform/scene/Component.h"

namespace platform {
class ParticleSystem;
}

class ParticlesSignalAction : public platform::Component, public platform::ISignalReceiver {
public:
    void Configure(platform::FieldReader& fields) override;
    void OnSignal(std::string_view signal) override;

    void PlayParticles();
    void StopParticles();

private:
    platform::ParticleSystem* particles_ = nullptr;
    bool withChildren_ = false;
};
