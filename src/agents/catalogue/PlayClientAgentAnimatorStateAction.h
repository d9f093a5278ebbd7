#pragma once
// Puts the client's animator into a state and, by default, waits for it to play through.
// With waiting: until the state plays on layer 0, then until it no longer plays or has passed
// the end of one cycle; then one frame.
//
// Content ("PlayClientAgentAnimatorStateAction"): "animatorStateName", "waitForFinish" (true),
// "useCrossFade" (true: over the global cross-fade duration; false: jumps to the state).

#include <string>

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class PlayClientAgentAnimatorStateAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    std::string animatorStateName_;
    bool waitForFinish_ = true;
    bool useCrossFade_ = true;
};

}  // namespace Modules::Tessel::Actions
