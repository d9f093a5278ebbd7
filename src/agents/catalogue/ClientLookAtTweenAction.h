#pragma once
// Turns the client about the vertical axis over `duration`: towards a target's position, or
// with lookToTargetDirection to face along the target's forward. With waitForFinish it waits
// for the turn and then one frame; otherwise one frame.
//
// Content ("ClientLookAtTweenAction"): "target" (transform id), "lookToTargetDirection"
// (false), "waitForFinish" (false), "duration" (seconds, 0.3).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class ClientLookAtTweenAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* target_ = nullptr;
    bool lookToTargetDirection_ = false;
    bool waitForFinish_ = false;
    float duration_ = 0.3f;
};

}  // namespace Modules::Tessel::Actions
