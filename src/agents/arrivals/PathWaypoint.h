#pragma once
// One point of the boats' route graph. Its outgoing edges are the waypoints a vehicle may sail
// to from here; the spawn controller gives it its node key when it builds the graph.
//
// Content ("PathWaypoint"): "nextWaypoints" (ids of objects with a PathWaypoint; empty
// entries are not allowed by the loader, so a dead end simply lists none).

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

class PathWaypoint : public platform::Component {
public:
    static constexpr uint32_t kNoNode = std::numeric_limits<uint32_t>::max();

    void Configure(platform::FieldReader& fields) override;

    // kNoNode until the graph is built.
    uint32_t NodeId() const { return nodeId_; }
    void SetNodeId(uint32_t id) { nodeId_ = id; }
    const std::vector<PathWaypoint*>& NextWaypoints() const { return nextWaypoints_; }
    void SetNextWaypoints(std::vector<PathWaypoint*> next) { nextWaypoints_ = std::move(next); }

private:
    uint32_t nodeId_ = kNoNode;
    std::vector<PathWaypoint*> nextWaypoints_;
};
