#pragma once
// Plays one of the client's demon's particle effects.
//
// Content ("PlayDemonParticlesAction"): "type" ("Laugh"), "timeDelay" (seconds, 0). Completes
// after one frame.

#include "agents/BehaviourAction.h"
#include "agents/demons/DemonAgent.h"

namespace Modules::Tessel::Actions {

class PlayDemonParticlesAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    DemonAgent::DemonParticlesType type_ = DemonAgent::DemonParticlesType::Laugh;
    float timeDelay_ = 0.0f;
};

}  // namespace Modules::Tessel::Actions
