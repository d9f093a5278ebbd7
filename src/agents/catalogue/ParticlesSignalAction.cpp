/*
 * Maps two timeline signal names onto one scene particle system, passing the same children flag to
 * both calls. An unrecognised name is reported and changes nothing.
 */
#include "agents/catalogue/ParticlesSignalAction.h"

#include "agents/catalogue/SignalNames.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/FieldReader.h"

void ParticlesSignalAction::Configure(platform::FieldReader& fields) {
    fields.Reference("particles", particles_);
    fields.Field("withChildren", withChildren_);
}

void ParticlesSignalAction::OnSignal(std::string_view signal) {
    if (signal == "PlayParticles") {
        PlayParticles();
    } else if (signal == "StopParticles") {
        StopParticles();
    } else {
        SignalNames::WarnUnknown(*this, "ParticlesSignalAction", signal);
    }
}

void ParticlesSignalAction::PlayParticles() {
    // Without a bound system the signal is accepted and does nothing, with no warning.
    if (particles_ != nullptr) {
        particles_->Play(withChildren_);
    }
}

void ParticlesSignalAction::StopParticles() {
    if (particles_ != nullptr) {
        particles_->Stop(withChildren_);
    }
}
