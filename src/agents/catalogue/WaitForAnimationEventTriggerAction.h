#pragma once
// Waits for an authored moment of a scene animation: clears the trigger's last event, then
// ends when the trigger has heard `eventName`. Without a trigger it ends after one frame.
//
// Content ("WaitForAnimationEventTriggerAction"): "animationEventTrigger" (id of an object
// with an AnimationEventTrigger), "eventName".

#include <string>

#include "agents/BehaviourAction.h"

class AnimationEventTrigger;

namespace Modules::Tessel::Actions {

class WaitForAnimationEventTriggerAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    // Clears the trigger, then waits until it has heard eventName.
    static platform::Routine WaitForEvent(platform::Ref<AnimationEventTrigger> trigger,
                                          std::string eventName);

private:
    AnimationEventTrigger* animationEventTrigger_ = nullptr;
    std::string eventName_;
};

}  // namespace Modules::Tessel::Actions
