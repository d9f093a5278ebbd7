#pragma once
// Lets the client browse a section (a shop's shelves): it visits between 1 and
// maxRandomPlacesCount spots picked uniformly at random (the same one may come twice). At each
// it walks at rest to the spot's x and z at its own height, runs animatorWalkStateAction if
// set, turns about the vertical axis over 0.3 s to face along the spot's forward when
// looking, and runs the spot's own action to its end. Then one frame.
//
// Content ("GoToAndUseRandomItemFromLocatorAction"): "maxRandomPlacesCount" (1),
// "lookAtLocatorDirection" (true), "locatorsWithBehaviours" (ids of objects with a behaviour
// action: the object is the spot, its action what the client does there),
// "animatorWalkStateAction" (id of an object with a behaviour action, optional).

#include <vector>

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class GoToAndUseRandomItemFromLocatorAction : public BehaviourAction {
public:
    static constexpr float kTurnSeconds = 0.3f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;


private:
    int maxRandomPlacesCount_ = 1;
    bool lookAtLocatorDirection_ = true;
    std::vector<BehaviourAction*> locatorsWithBehaviours_;
    BehaviourAction* animatorWalkStateAction_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
