#pragma once
// The parts of an item that come and go on their own (the food on a tray), in up to six groups.
//
// Content: "group1" ... "group6": ids of the objects of each group (each object referenced
// through a component it carries, a renderer typically). The items are the groups that have
// objects, in group order.

#include <array>
#include <vector>

#include "platform/scene/Component.h"

namespace Brimvale::Components {

enum class PartialItemGroup : int {
    None = 0,
    Group1 = 1,
    Group2 = 2,
    Group3 = 3,
    Group4 = 4,
    Group5 = 5,
    Group6 = 6
};

class PartialItems : public platform::Component {
public:
    struct PartialItem {
        PartialItemGroup type = PartialItemGroup::None;
        std::vector<platform::GameObject*> itemObject;
    };

    void Configure(platform::FieldReader& fields) override;

    // The first item of that group; a group no item has changes nothing.
    void SetPartialItemsActive(PartialItemGroup groupType, bool isActive);
    void DisableAllPartialItems();
    // Copies the active state of each object of the other's items onto the matching object here.
    void SetActiveObjectsFromOtherReference(const PartialItems& other);

    const std::vector<PartialItem>& Items() const;

protected:
    void Awake() override;

private:
    void BuildItems() const;

    std::array<std::vector<platform::Component*>, 6> groups_;
    mutable std::vector<PartialItem> items_;
    mutable bool built_ = false;
};

}  // namespace Brimvale::Components
