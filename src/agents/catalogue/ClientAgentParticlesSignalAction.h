#pragma once
// Timeline signal receiver: plays a particle effect of the client a spot is serving, with no
// delay (the splash when the brick lands).
//
// Operations (signal names): "PlayParticles" — if the spot has a current client, play that
// client's particles of particleType.
//
// Content ("ClientAgentParticlesSignalAction"): "progressableObjective" (id of an object with a
// ProgressableObjective), "particleType" (Pay, CryEmojiParticles, CryEmojiParticles2,
// BricksRunParticles, EmojiStars, EmojiTeeth, StarsOverHead).

#include <string_view>

#include "agents/ClientAgentParticles.h"
#include "platform/anim/ISignalReceiver.h"
#include "platform/scene/Component.h"

namespace Modules::Tessel {
class ProgressableObjective;
}

class ClientAgentParticlesSignalAction : public platform::Component,
                                         public platform::ISignalReceiver {
public:
    void Configure(platform::FieldReader& fields) override;
    void OnSignal(std::string_view signal) override;

    void PlayParticles();

private:
    Modules::Tessel::ProgressableObjective* progressableObjective_ = nullptr;
    Brimvale::Components::ClientAgentParticles::ParticleType particleType_ =
        Brimvale::Components::ClientAgentParticles::ParticleType::Pay;
};
