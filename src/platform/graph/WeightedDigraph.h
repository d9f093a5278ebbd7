#pragma once
// A directed graph with integer edge costs and text labels, and cheapest-path search. Keys are
// dense, in the order nodes were added. Boost stays inside the .cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct RouteEdge {
    uint32_t from = 0;
    uint32_t to = 0;
    int cost = 0;
    std::string label;
};

struct RoutePath {
    bool found = false;
    std::vector<uint32_t> keys;  // start to end inclusive; empty when not found
    int64_t cost = 0;
};

class WeightedDigraph {
public:
    WeightedDigraph();
    ~WeightedDigraph();
    WeightedDigraph(WeightedDigraph&&) noexcept;
    WeightedDigraph& operator=(WeightedDigraph&&) noexcept;
    WeightedDigraph(const WeightedDigraph&) = delete;
    WeightedDigraph& operator=(const WeightedDigraph&) = delete;

    uint32_t AddNode();
    // False, with an error in the log, for an unknown key or a negative cost. Parallel edges
    // and loops are allowed.
    bool Connect(uint32_t from, uint32_t to, int cost, std::string label);
    uint32_t NodeCount() const;
    size_t EdgeCount() const;
    bool Contains(uint32_t key) const { return key < NodeCount(); }
    // In the order they were connected.
    std::vector<RouteEdge> OutEdges(uint32_t key) const;
    // The cheapest path; for the same graph, the same answer every time.
    RoutePath ShortestPath(uint32_t from, uint32_t to) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
