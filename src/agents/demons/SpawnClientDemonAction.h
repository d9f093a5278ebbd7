#pragma once
// Brings a demon out of the pool to escort the client, at the spawn locator.
//
// Content ("SpawnClientDemonAction"): "spawnLocator" (id of a transform; the action's own
// object when absent). Completes after one frame.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class SpawnClientDemonAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* spawnLocator_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
