#pragma once
// A route graph whose nodes carry an item (a waypoint, say). Keys come from AddNode.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph/WeightedDigraph.h"

namespace platform {

template <class Item>
class RouteGraph {
public:
    uint32_t AddNode(Item item) {
        items_.push_back(std::move(item));
        return graph_.AddNode();
    }
    bool Connect(uint32_t from, uint32_t to, int cost, std::string label) {
        return graph_.Connect(from, to, cost, std::move(label));
    }
    uint32_t NodeCount() const { return graph_.NodeCount(); }
    size_t EdgeCount() const { return graph_.EdgeCount(); }
    bool Contains(uint32_t key) const { return graph_.Contains(key); }
    // A value-initialised item (nullptr for pointers) for an unknown key.
    Item GetItem(uint32_t key) const { return Contains(key) ? items_[key] : Item{}; }
    std::vector<RouteEdge> OutEdges(uint32_t key) const { return graph_.OutEdges(key); }
    RoutePath ShortestPath(uint32_t from, uint32_t to) const {
        return graph_.ShortestPath(from, to);
    }

private:
    WeightedDigraph graph_;
    std::vector<Item> items_;
};

}  // namespace platform
