#pragma once
// The base of every flow action. Play starts the action's routine on the FlowActionsController,
// so it runs on whatever happens to the object holding the action; a sequencer runs an entry's
// routine inside its own instead. Content may call "Play" and "ResetAction" (a button's click).

#include <string_view>

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"
#include "tutorial/flow/IFlowAction.h"

namespace TesselModules::FlowActions {

class BaseFlowAction : public platform::Component,
                       public IFlowAction,
                       public platform::ICallTarget {
public:
    platform::RoutineHandle RoutineHandle() const override { return routineHandle_; }
    // Waits one frame.
    platform::Routine GetActionEnumerator() override;
    bool CompleteCondition() override { return true; }
    // Stops the routine Play started; actions extend it to put their target back.
    void ResetAction() override;
    // Nothing happens without a FlowActionsController.
    void Play() override;

    bool HasCall(std::string_view method) const override;
    void Call(std::string_view method) override;

protected:
    void OnDestroy() override;

private:
    platform::RoutineHandle routineHandle_;
};

// An action that waits, when `waitForComplete`, until its CompleteCondition holds.
class BaseWaitFlowAction : public BaseFlowAction, public IWaitFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    bool WaitForComplete() const override { return waitForComplete_; }
    platform::Routine GetActionEnumerator() override { return WaitRoutine(); }

protected:
    // The waiting ending: until CompleteCondition (when asked to), then one more frame.
    platform::Routine WaitRoutine();
    bool waitForComplete_ = true;
};

}  // namespace TesselModules::FlowActions
