#pragma once
// A step of presentation that designers chain in the scenes: slide a panel in, fade a group,
// play an animation, wait. Its routine runs over several frames.

#include "platform/routine/Routine.h"

namespace TesselModules::FlowActions {

class IFlowAction {
public:
    // The routine Play started, or an empty handle.
    virtual platform::RoutineHandle RoutineHandle() const = 0;
    virtual platform::Routine GetActionEnumerator() = 0;
    virtual bool CompleteCondition() = 0;
    virtual void ResetAction() = 0;
    virtual void Play() = 0;

protected:
    ~IFlowAction() = default;
};

class IWaitFlowAction {
public:
    virtual bool WaitForComplete() const = 0;

protected:
    ~IWaitFlowAction() = default;
};

}  // namespace TesselModules::FlowActions
