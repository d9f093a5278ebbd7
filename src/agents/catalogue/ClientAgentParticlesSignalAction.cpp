/*
 * Turns a timeline signal into a particle effect on whichever client the objective is serving. The
 * client is looked up at each signal and never stored, so the effect follows a change of client
 * between two signals.
 */
#include "agents/catalogue/ClientAgentParticlesSignalAction.h"

#include "agents/ProgressableObjective.h"
#include "agents/catalogue/ContentEnums.h"
#include "agents/catalogue/SignalNames.h"
#include "platform/scene/FieldReader.h"

void ClientAgentParticlesSignalAction::Configure(platform::FieldReader& fields) {
    fields.Reference("progressableObjective", progressableObjective_);
    ContentEnums::ReadParticleType(fields, "particleType", particleType_);
}

void ClientAgentParticlesSignalAction::OnSignal(std::string_view signal) {
    if (signal == "PlayParticles") {
        PlayParticles();
    } else {
        SignalNames::WarnUnknown(*this, "ClientAgentParticlesSignalAction", signal);
    }
}

void ClientAgentParticlesSignalAction::PlayParticles() {
    if (progressableObjective_ == nullptr) {
        return;
    }
    // With no current client the signal has no effect.
    if (ClientAgent* client = progressableObjective_->CurrentAgent()) {
        client->PlayParticles(particleType_, 0.0f);
    }
}
