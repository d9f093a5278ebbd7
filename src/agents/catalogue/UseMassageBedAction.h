#pragma once
// Puts the client on a bed (or seat): clears its path, switches its navigation off, turns it
// over 0.2 s to face along the locator's forward and hops it onto the locator (height 0.2,
// one hop, 0.2 s); ends when it has landed. StopUseMassageBedAction takes it off again.
//
// Content ("UseMassageBedAction"): "useLocator" (transform id).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class UseMassageBedAction : public BehaviourAction {
public:
    static constexpr float kHopHeight = 0.2f;
    static constexpr float kHopSeconds = 0.2f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* useLocator_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
