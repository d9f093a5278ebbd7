#pragma once
// Blends the client's carrying arms in or out: the weight of its animator layer "CarryLayer"
// becomes 1 or 0; then one frame.
//
// Content ("ClientAgentSetAnimatorCarryingLayerWeightAction"): "isCarrying" (false).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class ClientAgentSetAnimatorCarryingLayerWeightAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    bool isCarrying_ = false;
};

}  // namespace Modules::Tessel::Actions
