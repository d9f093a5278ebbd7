#pragma once
// Walks the client to a locator of the scene: until it is at rest there, or with
// waitForCompletePath false only until its path there is complete. Ends with the wait.
//
// Content ("SetDestinationAction"): "locator" (transform id), "waitForCompletePath" (true).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class SetDestinationAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* locator_ = nullptr;
    bool waitForCompletePath_ = true;
};

}  // namespace Modules::Tessel::Actions
