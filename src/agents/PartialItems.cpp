/*
 * Switches groups of objects on and off. Configure fills six lists, which BuildItems condenses
 * once into the items that the other methods walk. Awake or the first call to Items triggers that
 * build, so the fields have to be configured before either.
 */
#include "agents/PartialItems.h"

#include <string>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Brimvale::Components {

void PartialItems::Configure(platform::FieldReader& fields) {
    for (size_t i = 0; i < groups_.size(); ++i) {
        fields.References("group" + std::to_string(i + 1), groups_[i]);
    }
}

void PartialItems::Awake() {
    BuildItems();
}

void PartialItems::BuildItems() const {
    if (built_) {
        return;
    }
    // Set before building, and the lists are not read again afterwards.
    built_ = true;
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].empty()) {
            continue;
        }
        // Groups count from 1 and the array from 0. Empty groups are skipped, so an item's index
        // is not its group: with groups 1 and 3 filled, item 1 is Group3.
        PartialItem item{static_cast<PartialItemGroup>(i + 1), {}};
        for (platform::Component* part : groups_[i]) {
            item.itemObject.push_back(&part->gameObject());
        }
        items_.push_back(std::move(item));
    }
}

const std::vector<PartialItems::PartialItem>& PartialItems::Items() const {
    BuildItems();
    return items_;
}

void PartialItems::SetPartialItemsActive(PartialItemGroup groupType, bool isActive) {
    for (const PartialItem& item : Items()) {
        if (item.type == groupType) {
            for (platform::GameObject* object : item.itemObject) {
                object->SetActive(isActive);
            }
            return;
        }
    }
}

void PartialItems::DisableAllPartialItems() {
    for (const PartialItem& item : Items()) {
        for (platform::GameObject* object : item.itemObject) {
            object->SetActive(false);
        }
    }
}

void PartialItems::SetActiveObjectsFromOtherReference(const PartialItems& other) {
    const auto& mine = Items();
    const auto& theirs = other.Items();
    // Pairs items and objects by position, not by group, so both sides need the same groups filled
    // for the parts to correspond. Surplus items or objects on this side keep their state.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        for (size_t j = 0; j < mine[i].itemObject.size() && j < theirs[i].itemObject.size(); ++j) {
            mine[i].itemObject[j]->SetActive(theirs[i].itemObject[j]->activeSelf());
        }
    }
}

}  // namespace Brimvale::Components
