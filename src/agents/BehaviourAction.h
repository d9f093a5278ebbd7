#pragma once
// One configurable step of an agent's behaviour. Handed a client, an action returns a new,
// not yet started routine that performs the step for that client; one action component can run
// for many clients at once, so it keeps no per-client state of its own.
//
// Routines that outlive a suspension must not read the action through `this` once it may be
// gone: write them as static functions taking what they need by value.

#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class ClientAgent;

namespace Modules::Tessel {

class BehaviourAction : public platform::Component {
public:
    // The base step waits one frame and ends.
    virtual platform::Routine GetActionEnumerator(ClientAgent& agent);

    // Starts every action's routine on the agent, in order, without waiting: they run in
    // parallel from then on. Missing entries are skipped.
    static void StartActions(ClientAgent& agent, const std::vector<BehaviourAction*>& actions);
    // Starts one action on the agent; nothing for a missing action.
    static platform::RoutineHandle StartAction(ClientAgent& agent, BehaviourAction* action);
};

}  // namespace Modules::Tessel
