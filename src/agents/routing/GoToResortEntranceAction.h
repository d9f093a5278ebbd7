#pragma once
// A new arrival's first target: the park-entrance stand with the fewest clients. The demon is
// sent after the client once it has joined that queue; the action completes when the client has
// been served there. Without an entrance the client waits where it is, reported as stuck, and
// tries again every second.
//
// Content ("GoToResortEntranceAction"): no fields.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class GoToResortEntranceAction : public BehaviourAction {
public:
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

}  // namespace Modules::Tessel::Actions
