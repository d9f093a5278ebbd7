/*
 * Stores the graph in a Boost adjacency list and answers every query by node key. A key is the
 * vertex's index in Boost's vector storage, so a key is known exactly when it is below NodeCount.
 * Connect turns away bad keys and negative costs, which is what lets ShortestPath run Dijkstra's
 * algorithm without checking the edges again.
 */
#include "platform/graph/WeightedDigraph.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <limits>

#include "platform/log/Log.h"

namespace platform {
namespace {

struct EdgeData {
    int64_t cost = 0;  // wide, so that long routes cannot overflow
    std::string label;
};

using Graph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property, EdgeData>;

}  // namespace

struct WeightedDigraph::Impl {
    Graph graph;
};

WeightedDigraph::WeightedDigraph() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it. A moved-from graph holds
// no Impl and must be assigned a new one before its nodes are used.
WeightedDigraph::~WeightedDigraph() = default;
WeightedDigraph::WeightedDigraph(WeightedDigraph&&) noexcept = default;
WeightedDigraph& WeightedDigraph::operator=(WeightedDigraph&&) noexcept = default;

uint32_t WeightedDigraph::AddNode() {
    return static_cast<uint32_t>(boost::add_vertex(impl_->graph));
}

bool WeightedDigraph::Connect(uint32_t from, uint32_t to, int cost, std::string label) {
    // Checked first because add_edge on vector storage would silently add nodes up to an unknown
    // key.
    if (!Contains(from) || !Contains(to)) {
        log::Error("Route graph: cannot connect {} to {}: the graph has {} nodes", from, to,
                   NodeCount());
        return false;
    }
    // Dijkstra's algorithm requires costs of zero or more.
    if (cost < 0) {
        log::Error("Route graph: cannot connect {} to {} with the negative cost {}", from, to,
                   cost);
        return false;
    }
    boost::add_edge(from, to, EdgeData{cost, std::move(label)}, impl_->graph);
    return true;
}

uint32_t WeightedDigraph::NodeCount() const {
    return static_cast<uint32_t>(boost::num_vertices(impl_->graph));
}

size_t WeightedDigraph::EdgeCount() const {
    return boost::num_edges(impl_->graph);
}

std::vector<RouteEdge> WeightedDigraph::OutEdges(uint32_t key) const {
    std::vector<RouteEdge> edges;
    if (!Contains(key)) {
        return edges;
    }
    const Graph& graph = impl_->graph;
    for (auto [at, end] = boost::out_edges(key, graph); at != end; ++at) {
        const EdgeData& data = graph[*at];
        // The cast loses nothing, as Connect took the cost as an int.
        edges.push_back({key, static_cast<uint32_t>(boost::target(*at, graph)),
                         static_cast<int>(data.cost), data.label});
    }
    return edges;
}

RoutePath WeightedDigraph::ShortestPath(uint32_t from, uint32_t to) const {
    RoutePath path;
    if (!Contains(from) || !Contains(to)) {
        return path;
    }
    const Graph& graph = impl_->graph;
    const size_t count = boost::num_vertices(graph);
    constexpr int64_t kUnreached = std::numeric_limits<int64_t>::max();
    std::vector<Graph::vertex_descriptor> predecessor(count);
    std::vector<int64_t> distance(count, kUnreached);
    // Finds the distance to each node reachable from the start, not just to the target. The two
    // maps write into the vectors above by vertex index.
    boost::dijkstra_shortest_paths(
        graph, from,
        boost::weight_map(boost::get(&EdgeData::cost, graph))
            .predecessor_map(boost::make_iterator_property_map(
                predecessor.begin(), boost::get(boost::vertex_index, graph)))
            .distance_map(boost::make_iterator_property_map(distance.begin(),
                                                            boost::get(boost::vertex_index, graph)))
            .distance_inf(kUnreached));
    if (distance[to] == kUnreached) {
        return path;
    }
    // Follows predecessors back from the target, then reverses. With edges 0 to 1 at cost 2, 1 to
    // 2 at cost 3 and 0 to 2 at cost 9, the walk from 2 collects 2, 1, 0 and the cost is 5. If
    // both ends are the same node, the path is that one key at cost 0.
    for (auto at = static_cast<Graph::vertex_descriptor>(to);; at = predecessor[at]) {
        path.keys.push_back(static_cast<uint32_t>(at));
        if (at == from) {
            break;
        }
    }
    std::reverse(path.keys.begin(), path.keys.end());
    path.found = true;
    path.cost = distance[to];
    return path;
}

}  // namespace platform
