#pragma once
// Turns the client's demon about the vertical axis towards a target, or to face the way the
// target faces.
//
// Content ("DemonLookAtTargetAction"): "target" (id of a transform), "lookToTargetDirection"
// (false: towards the target's position; true: along its forward direction), "waitForFinish"
// (false), "duration" (seconds, 0.2). With waitForFinish it completes one frame after the turn,
// otherwise after one frame.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class DemonLookAtTargetAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* target_ = nullptr;
    bool lookToTargetDirection_ = false;
    bool waitForFinish_ = false;
    float duration_ = 0.2f;
};

}  // namespace Modules::Tessel::Actions
