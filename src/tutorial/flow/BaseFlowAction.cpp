/*
 * Runs a flow action as a coroutine on the shared FlowActionsController and keeps its handle so
 * that it can be stopped.
 */
#include "tutorial/flow/BaseFlowAction.h"

#include "platform/scene/FieldReader.h"
#include "tutorial/flow/FlowActionsController.h"

namespace TesselModules::FlowActions {

platform::Routine BaseFlowAction::GetActionEnumerator() {
    co_await platform::NextFrame();
}

void BaseFlowAction::ResetAction() {
    // The handle is set only by Play, so a routine that a sequencer runs inside its own is not
    // stopped here.
    if (routineHandle_.IsRunning()) {
        routineHandle_.Stop();
    }
}

void BaseFlowAction::Play() {
    FlowActionsController* controller = FlowActionsController::Instance();
    if (controller == nullptr) {
        return;
    }
    routineHandle_ = controller->StartRoutine(GetActionEnumerator());
}

// Must list the same names as Call, which ignores any name it does not know.
bool BaseFlowAction::HasCall(std::string_view method) const {
    return method == "Play" || method == "ResetAction";
}

void BaseFlowAction::Call(std::string_view method) {
    if (method == "Play") {
        Play();
    } else if (method == "ResetAction") {
        ResetAction();
    }
}

void BaseFlowAction::OnDestroy() {
    // The routine lives on the controller and would outlive the action it steps.
    ResetAction();
}

void BaseWaitFlowAction::Configure(platform::FieldReader& fields) {
    fields.Field("waitForComplete", waitForComplete_);
}

platform::Routine BaseWaitFlowAction::WaitRoutine() {
    if (waitForComplete_) {
        // The condition is polled through this action's own pointer, so the action has to stay
        // alive while the routine waits.
        co_await platform::WaitUntil([this] { return CompleteCondition(); });
    }
    co_await platform::NextFrame();
}

}  // namespace TesselModules::FlowActions
