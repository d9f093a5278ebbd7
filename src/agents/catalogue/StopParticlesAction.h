#pragma once
// Stops a particle effect of the scene: after timeDelay seconds when it is above 0, otherwise
// in the action's first step; then one frame.
//
// Content ("StopParticlesAction"): "particles" (id of an object with a ParticleSystem),
// "withChildren" (false), "timeDelay" (seconds, 0), "particlesStopBehavior" ("StopEmitting":
// live particles fade out; "StopEmittingAndClear": they vanish at once).

#include "agents/BehaviourAction.h"
#include "platform/anim/ParticleSystem.h"

namespace Modules::Tessel::Actions {

class StopParticlesAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::ParticleSystem* particles_ = nullptr;
    bool withChildren_ = false;
    float timeDelay_ = 0.0f;
    platform::ParticleSystemStopBehavior particlesStopBehavior_ =
        platform::ParticleSystemStopBehavior::StopEmitting;
};

}  // namespace Modules::Tessel::Actions
