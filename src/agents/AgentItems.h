#pragma once
// What a client carries: hand-held items (cups, trays, shop goods), each an object shown or hidden
// as a whole and possibly made of partial groups, and skis.
//
// Content: "AgentItem" on an item's object ("itemType": None, Cup, ShopGloves, RestaurantTray,
// ShopGoogle, ShopJacket, ShopPants; "partialItems": id of an object with PartialItems),
// "AgentSkisItem" on a ski object ("itemType": None, SkiHands, SkiLegs), and "AgentItems" on the
// client ("items", "skisItems": ids of those objects). The field is not "type": that key names
// the component.

#include <vector>

#include "platform/scene/Component.h"

namespace Brimvale::Components {

class PartialItems;

class AgentItem : public platform::Component {
public:
    enum class ItemType : int {
        None = 0,
        Cup = 1,
        ShopGloves = 2,
        RestaurantTray = 3,
        ShopGoogle = 4,
        ShopJacket = 5,
        ShopPants = 6
    };

    void Configure(platform::FieldReader& fields) override;

    ItemType type = ItemType::None;
    PartialItems* partialItems = nullptr;
};

class AgentSkisItem : public platform::Component {
public:
    enum class ItemType : int { None = 0, SkiHands = 1, SkiLegs = 2 };

    void Configure(platform::FieldReader& fields) override;

    ItemType type = ItemType::None;
};

class AgentItems : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    // Every item is shown exactly when its type is `type`; the match becomes the last used item
    // (None matches nothing and keeps it).
    void SetCurrentActiveItem(AgentItem::ItemType type);
    // Every skis item is shown exactly when its type is `type`.
    void SetCurrentActiveSkisItem(AgentSkisItem::ItemType type);
    // The first item of that type that has partial items; null without one.
    AgentItem* FindWithPartialItems(AgentItem::ItemType type) const;

    AgentItem* LastUsedItem() const { return lastUsedItem_; }
    const std::vector<AgentItem*>& Items() const { return items_; }
    const std::vector<AgentSkisItem*>& SkisItems() const { return skisItems_; }

private:
    std::vector<AgentItem*> items_;
    std::vector<AgentSkisItem*> skisItems_;
    AgentItem* lastUsedItem_ = nullptr;
};

}  // namespace Brimvale::Components
