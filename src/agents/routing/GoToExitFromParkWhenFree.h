#pragma once
// The walk out of the park, a use action of the exit spot (it runs on the spot, so it survives
// the client's routines). Clients leave one at a time per exit spot: each waits while another
// holds the spot, claims it, walks to the destroy point with its demon leading the way
// (visible), and completes when it has come to rest there. The spot's next use action releases
// client and demon and frees the spot. A client released or destroyed on the way frees the spot
// at once, so the exit never stays blocked.
//
// Content ("GoToExitFromParkWhenFree"): "clientDestroyLocator" (id of the point where clients
// leave), "nonSectionUsableObjective" (id of the exit spot it serialises).

#include "agents/BehaviourAction.h"

namespace platform {
class Transform;
}

namespace Modules::Tessel {
class NonSectionUsableObjective;
}

class GoToExitFromParkWhenFree : public Modules::Tessel::BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    void SetClientDestroyLocator(platform::Transform* locator) { clientDestroyLocator_ = locator; }
    void SetNonSectionUsableObjective(Modules::Tessel::NonSectionUsableObjective* spot) {
        nonSectionUsableObjective_ = spot;
    }

private:
    platform::Transform* clientDestroyLocator_ = nullptr;
    Modules::Tessel::NonSectionUsableObjective* nonSectionUsableObjective_ = nullptr;
};
