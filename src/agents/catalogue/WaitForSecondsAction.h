#pragma once
// Waits `time` seconds of game time and ends.
//
// Content ("WaitForSecondsAction"): "time" (seconds, 0).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class WaitForSecondsAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    float time_ = 0.0f;
};

}  // namespace Modules::Tessel::Actions
