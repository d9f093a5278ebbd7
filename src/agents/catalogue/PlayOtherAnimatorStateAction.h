#pragma once
// Cross-fades a scene animator (a machine, a prop) to a state over the global cross-fade
// duration. With a spot, the animator's float "multiplier" is set so that states lasting
// statesTotalTime fill the spot's service (AnimatorUtil::GetMultiplierRequiredToCycle). Then
// one frame.
//
// Content ("PlayOtherAnimatorStateAction"): "animator" (id of an object with an Animator),
// "stateName", "progressable" (id of an object with a ProgressableObjective, optional),
// "statesTotalTime" (seconds, 0).

#include <string>

#include "agents/BehaviourAction.h"

namespace platform {
class Animator;
}

namespace Modules::Tessel {
class ProgressableObjective;
}

namespace Modules::Tessel::Actions {

class PlayOtherAnimatorStateAction : public BehaviourAction {
public:
    static constexpr const char* multiplierParamName = "multiplier";

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Animator* animator_ = nullptr;
    std::string stateName_;
    ProgressableObjective* progressable_ = nullptr;
    float statesTotalTime_ = 0.0f;
};

}  // namespace Modules::Tessel::Actions
