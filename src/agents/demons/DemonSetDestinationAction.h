#pragma once
// Walks the client's demon to a locator.
//
// Content ("DemonSetDestinationAction"): "locator" (id of a transform), "waitForComplete"
// (false). Completes when the path is resolved, or with waitForComplete when the demon is at
// rest there; after one frame for a client without a demon.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class DemonSetDestinationAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* locator_ = nullptr;
    bool waitForComplete_ = false;
};

}  // namespace Modules::Tessel::Actions
