/*
 * Reads a client's carried objects from content and switches between them by turning whole game
 * objects on or off. Hand-held items and skis are separate lists with separate type enums, so
 * changing one leaves the other as it is. Only the hand-held side remembers what was last used.
 */
#include "agents/AgentItems.h"

#include "agents/PartialItems.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Brimvale::Components {

void AgentItem::Configure(platform::FieldReader& fields) {
    fields.Enum("itemType", type,
                {{"None", ItemType::None},
                 {"Cup", ItemType::Cup},
                 {"ShopGloves", ItemType::ShopGloves},
                 {"RestaurantTray", ItemType::RestaurantTray},
                 {"ShopGoogle", ItemType::ShopGoogle},
                 {"ShopJacket", ItemType::ShopJacket},
                 {"ShopPants", ItemType::ShopPants}});
    fields.Reference("partialItems", partialItems);
}

void AgentSkisItem::Configure(platform::FieldReader& fields) {
    fields.Enum("itemType", type,
                {{"None", ItemType::None},
                 {"SkiHands", ItemType::SkiHands},
                 {"SkiLegs", ItemType::SkiLegs}});
}

void AgentItems::Configure(platform::FieldReader& fields) {
    fields.References("items", items_);
    fields.References("skisItems", skisItems_);
}

void AgentItems::SetCurrentActiveItem(AgentItem::ItemType type) {
    for (AgentItem* item : items_) {
        const bool matches = item->type == type;
        item->gameObject().SetActive(matches);
        // With a Cup and a RestaurantTray, asking for Cup shows the first, hides the second and
        // remembers the cup; asking for None then hides both, and LastUsedItem still gives the
        // cup. If several items share the type, all are shown and the last in the list is
        // remembered.
        if (matches && type != AgentItem::ItemType::None) {
            lastUsedItem_ = item;
        }
    }
}

void AgentItems::SetCurrentActiveSkisItem(AgentSkisItem::ItemType type) {
    for (AgentSkisItem* item : skisItems_) {
        item->gameObject().SetActive(item->type == type);
    }
}

AgentItem* AgentItems::FindWithPartialItems(AgentItem::ItemType type) const {
    for (AgentItem* item : items_) {
        // An item of the right type without partial items doesn't end the search, as a later one
        // may have them.
        if (item->type == type && item->partialItems != nullptr) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace Brimvale::Components
