#pragma once
// The same wait as WaitForAnimationEventTriggerAction, on the first AnimationEventTrigger in
// the client's hierarchy (its character model). A client without one ends after one frame.
//
// Content ("WaitForClientAnimationEventTriggerAction"): "eventName".

#include <string>

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class WaitForClientAnimationEventTriggerAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    std::string eventName_;
};

}  // namespace Modules::Tessel::Actions
