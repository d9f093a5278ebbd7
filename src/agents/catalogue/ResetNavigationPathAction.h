#pragma once
// Clears the client's navigation path, so it stands where it is; then one frame.
//
// Content ("ResetNavigationPathAction"): no fields.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class ResetNavigationPathAction : public BehaviourAction {
public:
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

}  // namespace Modules::Tessel::Actions
