#pragma once
// A behaviour the flow actions script for the agents: the guard's patrol, the dragon's VIP
// delivery. The flow-action sequencer sits above the agents; a component implementing this
// hands an agent-side controller a sequence to play.

class IFlowBehaviour {
public:
    // Starts (or restarts) the scripted behaviour.
    virtual void Play() = 0;

protected:
    ~IFlowBehaviour() = default;
};
