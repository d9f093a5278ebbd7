#pragma once
// Walks the client to its TemporaryLocator, at rest, then turns it about the vertical axis
// towards that point over 0.3 s and waits for the turn. Nothing in the game assigns such a
// locator: without one the action logs a warning naming the client and ends after one frame.
//
// Content ("SetDestinationToTemporaryLocatorAction"): no fields.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class SetDestinationToTemporaryLocatorAction : public BehaviourAction {
public:
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

}  // namespace Modules::Tessel::Actions
