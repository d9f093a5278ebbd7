#pragma once
// Walks the client to one of a set of locators picked uniformly at random (its x and z, at the
// client's own height) and ends when it is at rest there; when looking, a 0.5 s turn about the
// vertical axis to face along the locator's forward starts then and is not waited for.
//
// Content ("SetRandomLocatorDestinationAction"): "locatorsCollection" (id of the object whose
// children are the locators), "lookAtLocatorDirection" (true). No locators: one frame.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class SetRandomLocatorDestinationAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    bool lookAtLocatorDirection_ = true;
    platform::Transform* locatorsCollection_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
