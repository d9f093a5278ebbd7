#pragma once
// Hands the client an item and plays the animation of using it. Unless activateItemAfterAnimation,
// the item is shown first. With an empty animatorStateName nothing else happens (one frame).
// Otherwise the client cross-fades to the state and, with waitForFinishAnimation, waits until
// it plays and then until it no longer plays (the state needs a way out); then a deferred item
// is shown, and with hideAfterAnimation no item is. Then one frame.
//
// Content ("ActivateClientAgentItemAction"): "itemType" (None, Cup, ShopGloves,
// RestaurantTray, ShopGoogle, ShopJacket, ShopPants), "animatorStateName",
// "waitForFinishAnimation" (true), "hideAfterAnimation" (true), "activateItemAfterAnimation"
// (false).

#include <string>

#include "agents/AgentItems.h"
#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class ActivateClientAgentItemAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    Brimvale::Components::AgentItem::ItemType itemType_ =
        Brimvale::Components::AgentItem::ItemType::None;
    std::string animatorStateName_;
    bool waitForFinishAnimation_ = true;
    bool hideAfterAnimation_ = true;
    bool activateItemAfterAnimation_ = false;
};

}  // namespace Modules::Tessel::Actions
