#pragma once
// Waits until the client's layer-0 animation is no longer in a state, or has passed the end
// of one cycle of it, and ends.
//
// Content ("WaitForCompleteClientAnimatorStateAction"): "animatorStateName".

#include <string>

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class WaitForCompleteClientAnimatorStateAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    std::string animatorStateName_;
};

}  // namespace Modules::Tessel::Actions
