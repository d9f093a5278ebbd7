/*
 * Checks a directed graph with weighted, labelled edges: nodes give back their items, bad edges
 * are refused, and a search returns the keys and total cost of the cheapest route. The fixture
 * adds five waypoints, keeps the keys the graph hands out and connects them by position, so tests
 * speak of node 0 to 4 and Key translates. The expected counts and costs follow from that layout,
 * and a changed edge there affects several tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/RouteGraph.h"
#include "platform/log/Log.h"

namespace {

using platform::RouteGraph;
using Keys = std::vector<uint32_t>;

struct Waypoint {
    std::string name;
};

// start -> left -> end and start -> right -> end, both two steps; start -> end directly costs 5;
// island has no edges.
class RouteGraphTest : public testing::Test {
protected:
    RouteGraphTest() {
        // Adds the nodes in array order, so Key(i) belongs to waypoints[i]. This must finish
        // before Connect looks up keys by position.
        for (Waypoint& waypoint : waypoints) {
            keys.push_back(graph.AddNode(&waypoint));
        }
        Connect(0, 1, 1, "default");
        Connect(0, 2, 1, "default");
        Connect(1, 3, 1, "default");
        Connect(2, 3, 1, "ferry");
        Connect(0, 3, 5, "shortcut");
    }

    // A void helper, because ASSERT_TRUE returns from the function it stands in and cannot be used
    // directly in a constructor.
    void Connect(int from, int to, int cost, const char* label) {
        ASSERT_TRUE(graph.Connect(keys[static_cast<size_t>(from)], keys[static_cast<size_t>(to)],
                                  cost, label));
    }
    uint32_t Key(int index) const { return keys[static_cast<size_t>(index)]; }

    // Declared before graph, which stores the addresses of these elements; they must stay in place
    // for as long as the graph is used.
    Waypoint waypoints[5] = {{"start"}, {"left"}, {"right"}, {"end"}, {"island"}};
    RouteGraph<Waypoint*> graph;
    Keys keys;
};

TEST_F(RouteGraphTest, NodesCarryTheirItems) {
    EXPECT_EQ(graph.NodeCount(), 5u);
    EXPECT_EQ(graph.EdgeCount(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(graph.GetItem(Key(i)), &waypoints[i]);
    }
    // A key the graph never gave out yields an empty item, here a null pointer.
    EXPECT_EQ(graph.GetItem(99), nullptr);
}

TEST_F(RouteGraphTest, ShortestPathTakesTheFewestStepsOfEitherEqualRoute) {
    const platform::RoutePath path = graph.ShortestPath(Key(0), Key(3));
    ASSERT_TRUE(path.found);
    // The two-step routes cost 1 + 1 = 2 and beat the direct edge, which costs 5.
    EXPECT_EQ(path.cost, 2);
    // Both routes are equally cheap, so either is accepted here; the loop below then requires the
    // same choice each time.
    EXPECT_TRUE(path.keys == Keys({Key(0), Key(1), Key(3)}) ||
                path.keys == Keys({Key(0), Key(2), Key(3)}))
        << path.keys.size();
    // The same graph always answers the same way.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(graph.ShortestPath(Key(0), Key(3)).keys, path.keys);
    }
}

TEST_F(RouteGraphTest, PathsThatDoNotExist) {
    struct Case {
        uint32_t from;
        uint32_t to;
        bool found;
        Keys keys;
    };
    // A failed search returns no keys. A search from a node to itself succeeds with that single
    // key, although no edge leads back to it.
    const Case cases[] = {
        {Key(3), Key(0), false, {}},  // edges are directed
        {Key(0), Key(4), false, {}},  // unreachable island
        {Key(0), 42, false, {}},      // unknown keys
        {42, Key(0), false, {}},
        {Key(2), Key(2), true, {Key(2)}},  // already there
        {Key(2), Key(3), true, {Key(2), Key(3)}},
    };
    for (const Case& c : cases) {
        const platform::RoutePath path = graph.ShortestPath(c.from, c.to);
        EXPECT_EQ(path.found, c.found) << c.from << " -> " << c.to;
        EXPECT_EQ(path.keys, c.keys) << c.from << " -> " << c.to;
    }
}

TEST_F(RouteGraphTest, CheaperLongerRoutesWin) {
    // A separate graph with int items, so the edges of the fixture play no part.
    RouteGraph<int> weighted;
    const uint32_t a = weighted.AddNode(1);
    const uint32_t b = weighted.AddNode(2);
    const uint32_t c = weighted.AddNode(3);
    weighted.Connect(a, c, 10, "direct");
    weighted.Connect(a, b, 3, "via");
    weighted.Connect(b, c, 3, "via");
    const platform::RoutePath path = weighted.ShortestPath(a, c);
    EXPECT_EQ(path.keys, Keys({a, b, c}));
    // 3 + 3 through b beats the direct 10, so cost decides and not the number of steps.
    EXPECT_EQ(path.cost, 6);
}

TEST_F(RouteGraphTest, EdgesKeepTheirLabelsAndCosts) {
    // Edges come back in the order they were connected: to left, to right and then the shortcut at
    // index 2.
    const auto edges = graph.OutEdges(Key(0));
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0].to, Key(1));
    EXPECT_EQ(edges[0].label, "default");
    EXPECT_EQ(edges[2].to, Key(3));
    EXPECT_EQ(edges[2].label, "shortcut");
    EXPECT_EQ(edges[2].cost, 5);
    EXPECT_EQ(graph.OutEdges(Key(2))[0].label, "ferry");
    EXPECT_TRUE(graph.OutEdges(Key(4)).empty());
}

TEST_F(RouteGraphTest, BadConnectionsAreRefusedAndLogged) {
    platform::LogCapture capture;
    EXPECT_FALSE(graph.Connect(Key(0), 77, 1, "default"));
    // Both keys are valid here, so only the negative cost can be the reason for the refusal.
    EXPECT_FALSE(graph.Connect(Key(3), Key(0), -2, "default"));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "cannot connect"));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "negative cost -2"));
    // A refused call must leave the graph as it was: still five edges, and still no way from end
    // to start.
    EXPECT_EQ(graph.EdgeCount(), 5u);
    EXPECT_FALSE(graph.ShortestPath(Key(3), Key(0)).found);
}

}  // namespace
