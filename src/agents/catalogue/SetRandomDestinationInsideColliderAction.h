#pragma once
// Sends the client to a uniformly random point of an area's bounding box (a beach, a square).
// When asked and the client has a demon, the demon reappears and heads for a point 1 unit
// from it. Ends when the client is at rest there; at once when the area's object is inactive.
//
// Content ("SetRandomDestinationInsideColliderAction"): "locator" (id of an object with a
// BoxCollider or SphereCollider: the area), "withDemon" (false).

#include "agents/BehaviourAction.h"

namespace platform {
class Collider;
}

namespace Modules::Tessel::Actions {

class SetRandomDestinationInsideColliderAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Collider* locator_ = nullptr;
    bool withDemon_ = false;
};

}  // namespace Modules::Tessel::Actions
