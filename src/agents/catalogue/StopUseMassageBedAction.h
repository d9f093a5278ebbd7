#pragma once
// Takes the client off a bed: turns it over 0.2 s to face along the locator's forward, hops it
// onto the locator (height 0.2, one hop, 0.2 s), waits for the landing and switches its
// navigation back on.
//
// Content ("StopUseMassageBedAction"): "stopUseLocator" (transform id).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class StopUseMassageBedAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* stopUseLocator_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
