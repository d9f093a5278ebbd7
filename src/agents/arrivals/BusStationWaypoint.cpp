/*
 * Tracks whether a bus occupies the stop, using the enter and exit callbacks of its trigger.
 */
#include "agents/arrivals/BusStationWaypoint.h"

#include "agents/arrivals/BusAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

void BusStationWaypoint::Configure(platform::FieldReader& fields) {
    fields.Reference("boxCollider", boxCollider_);
}

void BusStationWaypoint::OnTriggerEnter(platform::Collider& other) {
    // The search includes parents, so a collider on a child object of the bus counts too.
    if (other.gameObject().GetComponentInParent<BusAgent>() != nullptr) {
        isLocked_ = true;
    }
}

void BusStationWaypoint::OnTriggerExit(platform::Collider& /*other*/) {
    isLocked_ = false;
}
