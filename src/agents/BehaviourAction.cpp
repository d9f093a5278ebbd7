/*
 * Turns behaviour steps into routines running on a client: the list form goes through the single
 * form, which asks the action for its routine and hands that to the agent.
 */
#include "agents/BehaviourAction.h"

#include "agents/ClientAgent.h"

namespace Modules::Tessel {

platform::Routine BehaviourAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    co_await platform::NextFrame();
}

void BehaviourAction::StartActions(ClientAgent& agent,
                                   const std::vector<BehaviourAction*>& actions) {
    for (BehaviourAction* action : actions) {
        StartAction(agent, action);
    }
}

platform::RoutineHandle BehaviourAction::StartAction(ClientAgent& agent, BehaviourAction* action) {
    if (action == nullptr) {
        // An empty handle, so an optional action needs no check by the caller.
        return {};
    }
    return agent.StartRoutine(action->GetActionEnumerator(agent));
}

}  // namespace Modules::Tessel
