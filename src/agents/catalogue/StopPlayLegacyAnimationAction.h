#pragma once
// Stops (and rewinds) every clip of a clip player of the scene; then one frame.
//
// Content ("StopPlayLegacyAnimationAction"): "animationComponent" (id of an object with an
// Animation).

#include "agents/BehaviourAction.h"

namespace platform {
class Animation;
}

namespace Modules::Tessel::Actions {

class StopPlayLegacyAnimationAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Animation* animationComponent_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
