#pragma once
// The guard's patrol as the flow actions script it. The flow-action sequencer sits above the
// agents; a component implementing this hands GuardAgent a scripted patrol to play instead of
// its own.

class IGuardFlowBehaviour {
public:
    // Starts (or restarts) the scripted behaviour.
    virtual void Play() = 0;

protected:
    ~IGuardFlowBehaviour() = default;
};
