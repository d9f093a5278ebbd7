#pragma once
// Switches every renderer of the client back on (after a ride that hid it); then one frame.
//
// Content ("EnableAgentRenderersAction"): no fields.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class EnableAgentRenderersAction : public BehaviourAction {
public:
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

}  // namespace Modules::Tessel::Actions
