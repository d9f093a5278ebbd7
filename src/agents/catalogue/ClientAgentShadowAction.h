#pragma once
// Shows or hides the client's blob shadow (hidden while it flies or sits); then one frame.
//
// Content ("ClientAgentShadowAction"): "isEnabled" (false).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class ClientAgentShadowAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    bool isEnabled_ = false;
};

}  // namespace Modules::Tessel::Actions
