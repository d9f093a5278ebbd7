/*
 * Finds free places at a table. Both queries only read IsBusy, so a place stays on offer until the
 * caller marks it, and two calls in a row may return the same one.
 */
#include "agents/props/RestaurantTable.h"

#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"

void RestaurantTable::Point::Configure(platform::FieldReader& fields) {
    fields.Reference("destinationTransform", destinationTransform);
    fields.Reference("sitTransform", sitTransform);
    fields.Reference("tableTray", tableTray);
}

void RestaurantTable::Configure(platform::FieldReader& fields) {
    fields.References("points", points_);
}

bool RestaurantTable::HasFreeAnyPlace() const {
    for (const Point* point : points_) {
        if (point != nullptr && !point->IsBusy) {
            return true;
        }
    }
    return false;
}

RestaurantTable::Point* RestaurantTable::GetRandomFreePoint() const {
    std::vector<Point*> free;
    for (Point* point : points_) {
        if (point != nullptr && !point->IsBusy) {
            free.push_back(point);
        }
    }
    if (free.empty()) {
        return nullptr;
    }
    // Drawing from the free places alone gives each the same chance: with places 0 and 2 of three
    // free, the index is 0 or 1.
    return free[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(free.size())))];
}
