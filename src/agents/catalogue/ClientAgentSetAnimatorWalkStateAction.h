#pragma once
// Sets the client's walk style: the style and the playing walk animation are reset first, so
// the next step of walking cross-fades to the new style; then one frame.
//
// Content ("ClientAgentSetAnimatorWalkStateAction"): "walkStateType" (None, WalkDefault,
// WalkWithSkisOnLegs, WalkWithSkisOnHands, WalkCrawling). The field is not "type": that key
// names the component.

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"

namespace Modules::Tessel::Actions {

class ClientAgentSetAnimatorWalkStateAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    ClientAgent::WalkAnimationStateType type_ = ClientAgent::WalkAnimationStateType::None;
};

}  // namespace Modules::Tessel::Actions
