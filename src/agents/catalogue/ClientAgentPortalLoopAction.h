#pragma once
// The endless fall through a portal while the client is served. A linear loop starts on the
// client: from where it is down to fallDownLocator − (0, distanceY, 0) over `duration`, a jump
// to fallDownLocator + (0, distanceY, 0), down to fallDownLocator over `duration`, and again.
// Once the service has started and ended (or the client has no spot), and the client's world
// height is strictly between 0.8 and 0.9 × distanceY, the loop stops, stopParticlesActions
// start on the client and it moves to endUseLocator over 0.5 s, linear; the action ends
// 0.35 s into that move (the move finishes on its own).
//
// Content ("ClientAgentPortalLoopAction"): "fallDownLocator", "endUseLocator" (transform
// ids), "stopParticlesActions" (ids of objects with behaviour actions), "distanceY", "duration"
// (seconds).

#include <vector>

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class ClientAgentPortalLoopAction : public BehaviourAction {
public:
    static constexpr float kExitSeconds = 0.5f;
    static constexpr float kEndsIntoExit = 0.7f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* fallDownLocator_ = nullptr;
    platform::Transform* endUseLocator_ = nullptr;
    std::vector<BehaviourAction*> stopParticlesActions_;
    float distanceY_ = 0.0f;
    float duration_ = 0.0f;
};

}  // namespace Modules::Tessel::Actions
