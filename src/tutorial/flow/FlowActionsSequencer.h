#pragma once
// Runs its actions one after another, each inside its own routine, and starts again when it
// loops. It also plays the guard's scripted patrol.
//
//   {"type": "FlowActionsSequencer", "actions": ["fadeIn", "", "wait"], "loop": false}

#include <vector>

#include "agents/IFlowBehaviour.h"
#include "tutorial/flow/BaseFlowAction.h"

namespace TesselModules::FlowActions {

class FlowActionsSequencer final : public BaseWaitFlowAction, public IFlowBehaviour {
public:
    void Configure(platform::FieldReader& fields) override;
    void ResetAction() override;
    platform::Routine GetActionEnumerator() override;
    void Play() override { BaseWaitFlowAction::Play(); }

    const std::vector<BaseFlowAction*>& actions() const { return actions_; }
    void SetActions(std::vector<BaseFlowAction*> actions) { actions_ = std::move(actions); }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }

private:
    std::vector<BaseFlowAction*> actions_;
    bool loop_ = false;
};

}  // namespace TesselModules::FlowActions
