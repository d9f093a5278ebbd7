#pragma once
// A table with places where clients sit down to eat: each place has where the client walks
// to, where it sits and the tray laid on the table in front of it. The restaurant action marks
// a place busy while a client uses it.
//
// Content ("RestaurantTable"): "points" (ids of objects with a RestaurantTablePoint, one per
// place). ("RestaurantTablePoint"): "destinationTransform", "sitTransform" (transform ids),
// "tableTray" (object id; its PartialItems, if any, are made to match the client's tray).

#include <vector>

#include "platform/scene/Component.h"

class RestaurantTable : public platform::Component {
public:
    class Point : public platform::Component {
    public:
        void Configure(platform::FieldReader& fields) override;

        platform::Transform* destinationTransform = nullptr;
        platform::Transform* sitTransform = nullptr;
        platform::GameObject* tableTray = nullptr;
        bool IsBusy = false;
    };

    void Configure(platform::FieldReader& fields) override;

    bool HasFreeAnyPlace() const;
    // A uniformly random place that is not busy; nullptr when all are.
    Point* GetRandomFreePoint() const;
    const std::vector<Point*>& Points() const { return points_; }

private:
    std::vector<Point*> points_;
};
