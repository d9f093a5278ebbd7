#pragma once
// Plays a particle effect of the scene (a spot's splash, a section's confetti): after
// timeDelay seconds when it is above 0, otherwise in the action's first step; then one frame.
//
// Content ("PlayParticlesAction"): "particles" (id of an object with a ParticleSystem),
// "withChildren" (false: the systems below it too), "timeDelay" (seconds, 0).

#include "agents/BehaviourAction.h"

namespace platform {
class ParticleSystem;
}

namespace Modules::Tessel::Actions {

class PlayParticlesAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::ParticleSystem* particles_ = nullptr;
    bool withChildren_ = false;
    float timeDelay_ = 0.0f;
};

}  // namespace Modules::Tessel::Actions
