#pragma once
// Walks the client's demon to a random point of a collider's box, at the demon's own height.
//
// Content ("DemonSetRandomDestinationInsideColliderAction"): "locator" (id of an object with a
// collider). Completes when the demon is at rest there; at once when the collider's object is
// inactive, after one frame for a client without a demon.

#include "agents/BehaviourAction.h"

namespace platform {
class Collider;
}

namespace Modules::Tessel::Actions {

class DemonSetRandomDestinationInsideColliderAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Collider* locator_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
