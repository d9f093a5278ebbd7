#pragma once
// Moves the client to a target's position over `duration` (the tweens' default ease) and ends
// when the move ends.
//
// Content ("TweenPositionAction"): "target" (transform id), "duration" (seconds, 0.5).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class TweenPositionAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* target_ = nullptr;
    float duration_ = 0.5f;
};

}  // namespace Modules::Tessel::Actions
