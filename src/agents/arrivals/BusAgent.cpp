/*
 * Moves a bus along its route through VehicleMotion and announces the arrival once. SetPath arms a
 * trip, Update advances it each frame, and on arrival the route is emptied while the target
 * waypoint is kept.
 */
#include "agents/arrivals/BusAgent.h"

#include "agents/BusAgentEvent.h"
#include "agents/arrivals/VehicleMotion.h"
#include "core/EventsController.h"
#include "platform/scene/FieldReader.h"
#include "platform/time/Engine.h"

void BusAgent::Configure(platform::FieldReader& fields) {
    fields.Reference("clientLocator", clientLocator_);
    fields.Field("speed", speed_);
}

void BusAgent::SetPath(const std::vector<PathWaypoint*>& path) {
    path_ = path;
    // Remembered separately because Advance removes reached waypoints from path_ as the bus
    // travels.
    targetWaypoint_ = path.empty() ? nullptr : path.back();
    pathCompleted_ = false;
}

void BusAgent::Update() {
    const VehicleMotion::Step step =
        VehicleMotion::Advance(transform(), path_, speed_, engine().time().deltaTime, false);
    if (step == VehicleMotion::Step::AtLastWaypoint && !pathCompleted_ &&
        VehicleMotion::IsAt(transform(), targetWaypoint_)) {
        Brimvale::EventsController::TriggerEvent(Brimvale::BusAgentEvent::PathCompleted);
        pathCompleted_ = true;
        // With an empty route, Advance returns NoPath from the next frame on.
        path_.clear();
    }
}
