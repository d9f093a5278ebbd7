/*
 * Loads a waypoint's outgoing edges, from which the route graph is later built.
 */
#include "agents/arrivals/PathWaypoint.h"

#include "platform/scene/FieldReader.h"

void PathWaypoint::Configure(platform::FieldReader& fields) {
    fields.References("nextWaypoints", nextWaypoints_);
}
