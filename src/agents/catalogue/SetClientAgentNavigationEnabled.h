#pragma once
// Switches the client's navigation agent on or off (off while tweens or timelines move it);
// then one frame.
//
// Content ("SetClientAgentNavigationEnabled"): "state" (false).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class SetClientAgentNavigationEnabled : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    bool state_ = false;
};

}  // namespace Modules::Tessel::Actions
