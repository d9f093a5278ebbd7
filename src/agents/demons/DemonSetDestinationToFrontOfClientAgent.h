#pragma once
// Walks the client's demon to the point one unit in front of the client.
//
// Content ("DemonSetDestinationToFrontOfClientAgent"): no fields. Completes when the demon is
// at rest there; after one frame for a client without a demon.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class DemonSetDestinationToFrontOfClientAgent : public BehaviourAction {
public:
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

}  // namespace Modules::Tessel::Actions
