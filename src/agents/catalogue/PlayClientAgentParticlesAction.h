#pragma once
// Plays one of the client's own particle effects after a start delay; then one frame (the
// delay is the system's, not waited for).
//
// Content ("PlayClientAgentParticlesAction"): "particleType" (Pay, CryEmojiParticles,
// CryEmojiParticles2, BricksRunParticles, EmojiStars, EmojiTeeth, StarsOverHead),
// "timeDelay" (seconds, 0). The field is not "type": that key names the component.

#include "agents/BehaviourAction.h"
#include "agents/ClientAgentParticles.h"

namespace Modules::Tessel::Actions {

class PlayClientAgentParticlesAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    Brimvale::Components::ClientAgentParticles::ParticleType type_ =
        Brimvale::Components::ClientAgentParticles::ParticleType::Pay;
    float timeDelay_ = 0.0f;
};

}  // namespace Modules::Tessel::Actions
