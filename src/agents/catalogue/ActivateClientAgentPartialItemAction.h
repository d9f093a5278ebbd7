#pragma once
// Shows one group of the parts of a carried item (the food on a tray), or with the group None
// hides all of them; then one frame.
//
// Content ("ActivateClientAgentPartialItemAction"): "itemType" (None, Cup, ShopGloves,
// RestaurantTray, ShopGoogle, ShopJacket, ShopPants), "partialItemGroup" (None, Group1 ...
// Group6).

#include "agents/AgentItems.h"
#include "agents/BehaviourAction.h"
#include "agents/PartialItems.h"

namespace Modules::Tessel::Actions {

class ActivateClientAgentPartialItemAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    Brimvale::Components::AgentItem::ItemType itemType_ =
        Brimvale::Components::AgentItem::ItemType::None;
    Brimvale::Components::PartialItemGroup partialItemGroup_ =
        Brimvale::Components::PartialItemGroup::None;
};

}  // namespace Modules::Tessel::Actions
