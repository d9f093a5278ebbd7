#pragma once
// A bus stop: locked while a bus stands in its trigger box, free again as soon as anything
// leaves it. Nothing reads the lock yet.
//
// Content ("BusStationWaypoint"): "boxCollider" (id of an object with the trigger BoxCollider;
// it must be this object, where the trigger's callbacks arrive).

#include "platform/physics/ITriggerListener.h"
#include "platform/scene/Component.h"

namespace platform {
class BoxCollider;
}

class BusStationWaypoint : public platform::Component, public platform::ITriggerListener {
public:
    void Configure(platform::FieldReader& fields) override;

    platform::BoxCollider* BoxCollider() const { return boxCollider_; }
    bool IsLocked() const { return isLocked_; }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::BoxCollider* boxCollider_ = nullptr;
    bool isLocked_ = false;
};
