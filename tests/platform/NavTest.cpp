/*
 * Walks agents over a small navigation mesh and checks point queries, paths, crowd membership,
 * repeatable runs and the checking of content fields. Most tests build a Level on a TestEngine:
 * sources first, then the surface, then one frame in which the mesh is built. Agents are then
 * given destinations, and state moves on only as the test steps frames, so a check with no frame
 * before it covers what a call does at once. Level keeps a reference to the engine, which
 * therefore has to be declared before it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/RegisterNavigationComponents.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/render/RegisterEngineComponents.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using platform::NavMeshAgent;
using platform::NavMeshPathStatus;
using platform::NavMeshSource;
using platform::NavMeshSourceArea;
using platform::NavMeshSourceShape;

// A ground of 30 x 20 with its top at y = 0, split by a wall along z from -6 to 6 at x = 0, and
// an island (a plane) 7 units east of the ground, out of reach.
struct Level {
    // The order matters: every source exists before the surface, and the closing frame leaves a
    // built mesh, so tests can query or add agents straight away. The ground's box is 1 high and
    // centred at y = -0.5, which puts its top at 0. Its source sets no size; the 30 x 20 comes
    // from the renderer beside it.
    explicit Level(testsupport::TestEngine& world) : world(world) {
        platform::GameObject& ground = world.Create("ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        auto& renderer = ground.AddComponent<platform::PrimitiveRenderer>();
        renderer.SetShape(platform::PrimitiveShape::Box);
        renderer.SetSize({30.0f, 1.0f, 20.0f});
        ground.AddComponent<NavMeshSource>();

        // Centred at x = 0 and 1 wide, the wall covers x from -0.5 to 0.5, the bounds used by the
        // checks for walking through it.
        Add("wall", {0.0f, 1.0f, 0.0f}, NavMeshSourceShape::Box, {1.0f, 2.0f, 12.0f},
            NavMeshSourceArea::NotWalkable);
        Add("island", {25.0f, 0.0f, 0.0f}, NavMeshSourceShape::Plane, {6.0f, 0.0f, 6.0f},
            NavMeshSourceArea::Walkable);

        surface = &world.Create("navigation").AddComponent<platform::NavMeshSurface>();
        world.Frame();  // Start builds the mesh
    }

    void Add(const char* name, const glm::vec3& at, NavMeshSourceShape shape, const glm::vec3& size,
             NavMeshSourceArea area) {
        platform::GameObject& object = world.Create(name);
        object.transform().SetPosition(at);
        auto& source = object.AddComponent<NavMeshSource>();
        source.SetShape(shape);
        source.SetSize(size);
        source.SetArea(area);
    }

    NavMeshAgent& Agent(const glm::vec3& at, const std::string& name = "agent") {
        platform::GameObject& object = world.Create(name.c_str());
        // The position is set before the component is added, so the agent starts on the mesh at
        // this point and callers can set a destination without stepping a frame first.
        object.transform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }

    platform::NavigationSystem& navigation() {
        return *platform::NavigationSystem::Find(world.engine());
    }

    // Steps frames until done() holds; false when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        // The condition is tested before each step, so a condition that already holds costs no
        // frame, and one that records values samples them once per frame.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            world.Frame();
        }
        // The last step has not been tested yet, so a condition that becomes true on frame
        // maxFrames still counts.
        return done();
    }

    testsupport::TestEngine& world;
    platform::NavMeshSurface* surface = nullptr;
};

// At rest the way the game's walking helpers read it.
bool AtRest(const NavMeshAgent& agent) {
    // An agent stopped short of its end keeps its path, so it must also have zero velocity; one
    // that reached the end has no path left. An agent that was never sent anywhere passes too,
    // because its remaining distance is 0, so set a destination before waiting on this.
    return agent.isOnNavMesh() && !agent.pathPending() &&
           agent.remainingDistance() <= agent.stoppingDistance() &&
           (!agent.hasPath() || agent.velocity() == glm::vec3(0.0f));
}

// Leaves out height, because the mesh surface may lie slightly above or below the geometry and
// base offsets raise the transform.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST(NavTest, NearestPointWithinRadiusOverTheMesh) {
    testsupport::TestEngine world;
    platform::NavMeshHit hit;
    // Has to run before Level is made: the query takes no engine or surface, and with no mesh
    // built it must report a miss.
    EXPECT_FALSE(platform::NavMesh::SamplePosition({0, 0, 0}, 10.0f, hit)) << "before any mesh";

    Level level(world);
    ASSERT_TRUE(level.surface->hasNavMesh());
    EXPECT_GT(level.surface->polygonCount(), 0);
    struct Case {
        glm::vec3 point;
        float radius;
        bool found;
        glm::vec3 expected;  // checked in x and z with `slack`
        float slack;
    };
    // The radius is a distance in all three axes: the second point lies over good ground but 3
    // above it, so a radius of 1 misses. From x = 0.2 inside the wall the mesh begins near x =
    // 1.1, about 0.9 away, so 0.5 misses and 2 finds it. The point at x = 19 is 4 from the
    // ground's edge and 3 from the island's, both beyond its radius of 1.
    const Case cases[] = {
        {{-5.0f, 0.7f, 3.0f}, 1.0f, true, {-5.0f, 0.0f, 3.0f}, 0.01f},
        {{-5.0f, 3.0f, 3.0f}, 1.0f, false, {}, 0.0f},
        // Inside the wall: the nearest walkable point keeps the agent radius from it.
        {{0.2f, 0.0f, 0.0f}, 0.5f, false, {}, 0.0f},
        {{0.2f, 0.0f, 0.0f}, 2.0f, true, {1.1f, 0.0f, 0.0f}, 0.2f},
        {{25.0f, 0.2f, 1.0f}, 0.5f, true, {25.0f, 0.0f, 1.0f}, 0.01f},
        {{19.0f, 0.0f, 0.0f}, 1.0f, false, {}, 0.0f},
        {{100.0f, 0.0f, 100.0f}, 5.0f, false, {}, 0.0f},
    };
    for (const Case& c : cases) {
        const bool found = platform::NavMesh::SamplePosition(c.point, c.radius, hit);
        ASSERT_EQ(found, c.found) << c.point.x << " " << c.point.y << " " << c.point.z;
        // One hit object serves all cases, so a miss must clear the flag left by an earlier find.
        EXPECT_EQ(hit.hit, c.found);
        if (found) {
            EXPECT_LE(hit.distance, c.radius);
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
            EXPECT_NEAR(hit.position.x, c.expected.x, c.slack);
            EXPECT_NEAR(hit.position.z, c.expected.z, c.slack);
            EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
        } else {
            // On a miss the position is the queried point itself, not the last one found.
            EXPECT_EQ(hit.position, c.point);
        }
    }

    platform::NavMeshPath path;
    ASSERT_TRUE(platform::NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A straight path has just its two ends, so a third corner shows a bend around the wall.
    ASSERT_GE(path.corners.size(), 3u) << "the wall is in the way";
    for (const glm::vec3& corner : path.corners) {
        EXPECT_FALSE(std::abs(corner.x) < 0.5f && std::abs(corner.z) < 6.0f);
    }
    ASSERT_TRUE(platform::NavMesh::CalculatePath({-5, 0, 0}, {25, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The ground ends at x = 15, so the partial path stops there and does not jump the gap to the
    // island.
    EXPECT_LT(path.corners.back().x, 15.0f);
}

TEST(NavTest, AgentsWalkAroundTheWallAndComeToRest) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
        float baseOffset;
    };
    // The cases cover walking to the very end, stopping 1.5 short with the transform held 1 above
    // the mesh, and arriving with automatic braking off. All of them must end at zero velocity.
    const Case cases[] = {{0.0f, true, 0.0f}, {1.5f, true, 1.0f}, {0.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "stopping " << c.stoppingDistance << " braking " << c.autoBraking);
        testsupport::TestEngine world;
        Level level(world);
        NavMeshAgent& agent = level.Agent({-5.0f, c.baseOffset, 0.0f});
        agent.SetStoppingDistance(c.stoppingDistance);
        agent.SetAutoBraking(c.autoBraking);
        agent.SetBaseOffset(c.baseOffset);
        ASSERT_TRUE(agent.isOnNavMesh());
        // Without a destination the agent reports an infinite point, which cannot be mistaken for
        // a real target such as the origin.
        EXPECT_TRUE(std::isinf(agent.destination().x));
        EXPECT_EQ(agent.remainingDistance(), 0.0f);

        const glm::vec3 target(5.0f, 0.0f, 0.0f);
        ASSERT_TRUE(agent.SetDestination(target));
        EXPECT_EQ(agent.destination(), target);
        // No frame has passed since SetDestination, so the path was computed inside that call and
        // there is nothing to wait for.
        EXPECT_FALSE(agent.pathPending());
        EXPECT_TRUE(agent.hasPath());
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
        // The straight line is 10 long. Around the wall's end at z = 6 each half is sqrt(25 + 36),
        // about 7.8, so the way is at least 15.6 and 14 leaves some slack.
        EXPECT_GT(agent.remainingDistance(), 14.0f) << "the path goes around the wall";

        bool crossedWall = false;
        float topSpeed = 0.0f;
        const bool arrived = level.RunUntil([&] {
            const glm::vec3 at = agent.transform().position();
            crossedWall |= std::abs(at.x) < 0.5f && std::abs(at.z) < 6.0f;
            topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
            return AtRest(agent);
        });
        ASSERT_TRUE(arrived);
        EXPECT_FALSE(crossedWall);
        // The upper bound allows 1% for rounding, and the lower one makes sure the agent really
        // got up to speed and did not creep to its target.
        EXPECT_LE(topSpeed, agent.speed() * 1.01f);
        EXPECT_GT(topSpeed, agent.speed() * 0.9f);
        const glm::vec3 at = agent.transform().position();
        EXPECT_LE(Flat(at, target), c.stoppingDistance + 0.06f);
        EXPECT_NEAR(at.y, c.baseOffset, 0.15f);
        EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
        // Stopped short of the end the path stays; at its end it is done.
        EXPECT_EQ(agent.hasPath(), c.stoppingDistance > 0.0f);
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_EQ(agent.destination(), target);

        // Standing there is stable: it stays at rest and nothing is recomputed.
        world.Frames(30);
        EXPECT_TRUE(AtRest(agent));
        EXPECT_TRUE(agent.SetDestination(target));
        // The repeated SetDestination succeeds but reuses the finished result, so the count stays
        // at the one computation made at the start.
        EXPECT_EQ(agent.pathComputations(), 1);
    }
}

TEST(NavTest, UnreachableOrOffMeshTargetsGiveAPartialPathToTheClosestPoint) {
    testsupport::TestEngine world;
    Level level(world);
    struct Case {
        glm::vec3 target;
        glm::vec3 closest;  // where the agent ends up
    };
    // Both end points lie half a unit inside the ground's edges at x = 15 and z = 10, because the
    // mesh keeps a margin from them.
    const Case cases[] = {
        {{25.0f, 0.0f, 0.0f}, {14.5f, 0.0f, 0.0f}},   // the island
        {{-5.0f, 0.0f, 40.0f}, {-5.0f, 0.0f, 9.5f}},  // off every surface
    };
    for (const Case& c : cases) {
        NavMeshAgent& agent = level.Agent({-5.0f, 0.0f, 0.0f});
        ASSERT_TRUE(agent.SetDestination(c.target));
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
        EXPECT_TRUE(agent.hasPath());
        ASSERT_TRUE(level.RunUntil([&] { return AtRest(agent); }));
        EXPECT_LT(Flat(agent.transform().position(), c.closest), 0.35f);
        // The game keeps asking for the same point while the path is partial.
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(agent.SetDestination(c.target));
            world.Frame();
        }
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
        // A partial path counts as an answer for its target. Were it computed again on every
        // request, the count would reach 11 here.
        EXPECT_EQ(agent.pathComputations(), 1);
        // The next case starts a new agent from the same spot, so this one is taken out of the
        // crowd first.
        agent.gameObject().SetActive(false);
    }
}

TEST(NavTest, ReissuedDestinationKeepsThePath) {
    testsupport::TestEngine world;
    Level level(world);
    NavMeshAgent& agent = level.Agent({-5.0f, 0.0f, 0.0f});
    const glm::vec3 spot(-5.0f, 0.0f, 8.0f);
    ASSERT_TRUE(agent.SetDestination(spot));
    for (int i = 0; i < 40; ++i) {
        // Near 8 neighbouring floats are about 9.5e-7 apart, so adding 1e-6 gives a target that is
        // not equal to the first. It must still count as the same destination, or every frame
        // would compute a new path.
        ASSERT_TRUE(agent.SetDestination(spot + glm::vec3(0.0f, 0.0f, 1e-6f)));
        world.Frame();
    }
    EXPECT_EQ(agent.pathComputations(), 1);
    // This target is 3 units away, well past that tolerance, so a second path is computed.
    ASSERT_TRUE(agent.SetDestination({-8.0f, 0.0f, 8.0f}));
    EXPECT_EQ(agent.pathComputations(), 2);

    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // The target is the same as before the reset, yet with the path gone there is nothing to
    // reuse.
    ASSERT_TRUE(agent.SetDestination({-8.0f, 0.0f, 8.0f}));
    EXPECT_EQ(agent.pathComputations(), 3) << "a reset path is computed again";
    ASSERT_TRUE(level.RunUntil([&] { return AtRest(agent); }));

    // Warping ends the path; a point away from the mesh is refused.
    const glm::vec3 before = agent.transform().position();
    EXPECT_FALSE(agent.Warp({100.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent.transform().position(), before);
    // The point is 0.3 above the mesh, near enough to be accepted, and the agent is put down on
    // the surface instead of being left at that height.
    ASSERT_TRUE(agent.Warp({10.0f, 0.3f, -3.0f}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(Flat(agent.transform().position(), {10.0f, 0.0f, -3.0f}), 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f);
    // Later frames must not pull the agent back to where it stood before the warp.
    world.Frames(5);
    EXPECT_LT(Flat(agent.transform().position(), {10.0f, 0.0f, -3.0f}), 1e-3f);
}

TEST(NavTest, AgentInMidAirLeavesTheCrowdAndRejoinsWhenItLands) {
    testsupport::TestEngine world;
    Level level(world);
    NavMeshAgent& agent = level.Agent({-10.0f, 0.0f, -8.0f});
    const glm::vec3 target(-10.0f, 0.0f, 8.0f);
    ASSERT_TRUE(agent.SetDestination(target));
    world.Frames(10);
    ASSERT_GT(glm::length(agent.velocity()), 0.5f);

    // A jump lifts the transform; the crowd no longer owns it.
    const glm::vec3 lifted = agent.transform().position() + glm::vec3(1.0f, 1.5f, 0.0f);
    agent.transform().SetPosition(lifted);
    // The agent takes note of the moved transform during a frame, so the checks below need this
    // step.
    world.Frame();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(level.navigation().crowdAgentCount(), 0);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.SetDestination(target));
    world.Frames(5);
    // Compared exactly: while the agent is off the mesh, no frame may write to its transform.
    EXPECT_EQ(agent.transform().position(), lifted) << "the crowd leaves a lifted agent alone";

    // Landing a little off the mesh's surface height puts it back on its way.
    agent.transform().SetPosition(lifted - glm::vec3(0.0f, 1.4f, 0.0f));
    world.Frame();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    // The destination outlived the jump. The path to it is computed afresh from the landing point,
    // without a new SetDestination, which makes the second computation.
    EXPECT_EQ(agent.pathComputations(), 2);
    ASSERT_TRUE(level.RunUntil([&] { return AtRest(agent); }));
    EXPECT_LT(Flat(agent.transform().position(), target), 0.06f);
}

TEST(NavTest, DisabledOrPooledAgentsLeaveTheCrowd) {
    testsupport::TestEngine world;
    Level level(world);
    NavMeshAgent& first = level.Agent({-10.0f, 0.0f, -8.0f}, "first");
    NavMeshAgent& second = level.Agent({-12.0f, 0.0f, -8.0f}, "second");
    ASSERT_TRUE(first.SetDestination({-10.0f, 0.0f, 8.0f}));
    ASSERT_TRUE(second.SetDestination({-12.0f, 0.0f, 8.0f}));
    world.Frames(10);
    ASSERT_EQ(level.navigation().crowdAgentCount(), 2);

    // Switching off the component and deactivating its object are two ways out of the crowd. Both
    // act at once, as no frame is stepped before the counts are read.
    first.SetEnabled(false);
    second.gameObject().SetActive(false);
    EXPECT_EQ(level.navigation().crowdAgentCount(), 0);
    EXPECT_EQ(level.navigation().agentCount(), 0);
    for (const NavMeshAgent* agent : {&first, &second}) {
        EXPECT_FALSE(agent->isOnNavMesh());
        EXPECT_FALSE(agent->hasPath());
        EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    }
    const glm::vec3 stopped = first.transform().position();
    // The capture has to exist before the refused call, whose warning must name the object so that
    // it can be found in a level.
    platform::LogCapture capture;
    EXPECT_FALSE(first.SetDestination({0.0f, 0.0f, 8.0f}));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "object 'first'"));
    world.Frames(10);
    EXPECT_EQ(first.transform().position(), stopped);

    // Enabled again it stands where it was, without a path.
    second.gameObject().SetActive(true);
    first.SetEnabled(true);
    EXPECT_TRUE(first.isOnNavMesh());
    EXPECT_FALSE(first.hasPath());
    EXPECT_EQ(level.navigation().crowdAgentCount(), 2);
    world.Frames(5);
    EXPECT_LT(Flat(first.transform().position(), stopped), 0.01f);

    // Without the surface nobody stands on a mesh.
    level.surface->SetEnabled(false);
    EXPECT_FALSE(first.isOnNavMesh());
    level.surface->SetEnabled(true);
    EXPECT_TRUE(first.isOnNavMesh());
}

// Two groups walking the length of the level on either side of the wall, the second enabled
// late so that the crowd grows while the first walks. Returns every position after the run.
std::vector<glm::vec3> CrossingRun(int agentsPerWave) {
    testsupport::TestEngine world;
    Level level(world);
    std::vector<NavMeshAgent*> agents;
    // Fills rows of 12, one unit apart, and sends each agent to the mirrored z and half a unit
    // east. In the first wave i = 13 gives column 1 and row 1, so it starts at (-12, -8) and heads
    // for (-11.5, 8). With 40 agents the waves keep to x from -13 to -2 and from 2 to 13, clear of
    // the wall.
    auto wave = [&](float west, float z, float step) {
        for (int i = 0; i < agentsPerWave; ++i) {
            const float x = west + static_cast<float>(i % 12);
            const float at = z + step * static_cast<float>(i / 12);
            NavMeshAgent& agent = level.Agent({x, 0.0f, at});
            EXPECT_TRUE(agent.SetDestination({x + 0.5f, 0.0f, -at}));
            agents.push_back(&agent);
        }
    };
    wave(-13.0f, -9.0f, 1.0f);
    world.Frames(20);
    // Counts are taken before the second wave. New agents are appended behind the old ones, so
    // index i means the same agent in both lists.
    std::vector<int> computed;
    for (const NavMeshAgent* agent : agents) {
        computed.push_back(agent->pathComputations());
    }
    wave(2.0f, 9.0f, -1.0f);
    for (size_t i = 0; i < computed.size(); ++i) {
        EXPECT_TRUE(agents[i]->hasPath());
        EXPECT_EQ(agents[i]->pathComputations(), computed[i]) << "growing the crowd kept paths";
    }
    world.Frames(200);
    // Positions are copied out because the agents go away with the engine when this function
    // returns.
    std::vector<glm::vec3> positions;
    for (const NavMeshAgent* agent : agents) {
        positions.push_back(agent->transform().position());
    }
    return positions;
}

TEST(NavTest, FixedStepRunsGiveTheSamePositions) {
    const std::vector<glm::vec3> first = CrossingRun(40);
    const std::vector<glm::vec3> second = CrossingRun(40);
    ASSERT_EQ(first.size(), 80u);
    // Exact equality with no tolerance: each run has its own engine, so any dependence on
    // addresses, clock time or leftover state would show up as a difference.
    EXPECT_EQ(first, second);
    int crossed = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // The first 40 start at negative z and the rest at positive z, so having crossed means the
        // opposite sign for each half. At least 71 of the 80 must manage it.
        crossed += (i < 40 ? first[i].z > 0.0f : first[i].z < 0.0f) ? 1 : 0;
    }
    EXPECT_GT(crossed, 70) << "most agents got across";
}

TEST(NavTest, ALevelBuildsItsMeshWhenItLoadsAndTakesItAlongWhenUnloaded) {
    // Declared before the engine so that the content directory is still there for as long as the
    // engine lives.
    testsupport::TempDir content;
    std::filesystem::create_directories(content.Path() / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the scene is fully
    // written before anything loads it.
    std::ofstream(content.Path() / "scenes/Walk.json") << R"({"name": "Walk", "objects": [
        {"name": "ground", "position": [0, -0.5, 0], "components": [
            {"type": "PrimitiveRenderer", "shape": "Box", "size": [20, 1, 20]},
            {"type": "NavMeshSource"}]},
        {"name": "wall", "position": [0, 1, 0], "components": [
            {"type": "NavMeshSource", "shape": "Box", "size": [1, 2, 14], "area": "NotWalkable"}]},
        {"name": "walker", "position": [-5, 0, 0], "components": [
            {"type": "NavMeshAgent", "speed": 5, "radius": 0.4, "stoppingDistance": 0.5}]},
        {"name": "navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4}]}]})";
    testsupport::TestEngine world(content.Path());
    platform::RegisterEngineComponents(world.registry());
    // Registers the navigation types only if the call above has not already done so.
    if (!world.registry().Has("NavMeshAgent")) {
        platform::RegisterNavigationComponents(world.registry());
    }
    world.engine().scenes().SetBuildList({"Test", "Walk"});
    ASSERT_TRUE(world.engine().scenes().LoadSceneAsync("Walk"));
    // This one frame both brings in the scene and builds its mesh; the agent is looked up only
    // afterwards.
    world.Frame();
    auto agents = world.engine().FindObjectsByType<NavMeshAgent>();
    ASSERT_EQ(agents.size(), 1u);
    NavMeshAgent& walker = *agents[0];
    EXPECT_EQ(walker.speed(), 5.0f);
    ASSERT_TRUE(walker.isOnNavMesh()) << "the mesh is built before the first Update";
    ASSERT_TRUE(walker.SetDestination({5.0f, 0.0f, 0.0f}));
    // The wall reaches z = 7, so each half is at least sqrt(25 + 49), about 8.6, and the whole way
    // is over 17.
    EXPECT_GT(walker.remainingDistance(), 15.0f) << "around the wall";
    for (int frame = 0; frame < 300 && !AtRest(walker); ++frame) {
        world.Frame();
    }
    EXPECT_TRUE(AtRest(walker));
    EXPECT_LE(Flat(walker.transform().position(), {5.0f, 0.0f, 0.0f}), 0.5f);

    world.engine().scenes().UnloadSceneAsync("Walk");
    // The unload is carried out by this frame. The walker belonged to that scene, so its reference
    // is not used again.
    world.Frame();
    platform::NavMeshHit hit;
    EXPECT_FALSE(platform::NavMesh::SamplePosition({5.0f, 0.0f, 0.0f}, 1.0f, hit));
    EXPECT_EQ(platform::NavigationSystem::Find(world.engine())->agentCount(), 0);
}

TEST(NavTest, ContentFieldsAreCheckedByName) {
    struct Case {
        // A factory gives each row a fresh component, so fields read by one case cannot affect the
        // next.
        std::function<std::unique_ptr<platform::Component>()> make;
        const char* fields;
        const char* fragment;  // empty: accepted
    };
    auto agent = [] { return std::make_unique<NavMeshAgent>(); };
    auto surface = [] { return std::make_unique<platform::NavMeshSurface>(); };
    auto source = [] { return std::make_unique<NavMeshSource>(); };
    const Case cases[] = {
        {agent, R"({"speed": 2, "stoppingDistance": 0.5, "autoBraking": false, "baseOffset": -1})",
         ""},
        {agent, R"({"radius": 0})", "field 'radius': must be a finite number above 0"},
        {agent, R"({"speed": -1})", "field 'speed': must be a finite number not below 0"},
        {surface, R"({"cellSize": 0.2, "buildOnStart": false})", ""},
        {surface, R"({"maxSlope": 90})", "field 'maxSlope': must be below 90 degrees"},
        {surface, R"({"cellHeight": 0})", "field 'cellHeight': must be a finite number above 0"},
        {source, R"({"shape": "Cylinder", "size": [2, 1, 2], "area": "NotWalkable"})", ""},
        {source, R"({"shape": "Sphere"})", "field 'shape': 'Sphere' is not a known value"},
        {source, R"({"area": "Water"})", "field 'area': 'Water' is not a known value"},
        {source, R"({"size": [1, -1, 1]})", "field 'size': extents must be finite"},
    };
    for (const Case& c : cases) {
        const nlohmann::json fields = nlohmann::json::parse(c.fields);
        platform::FieldReader reader(fields, "scenes/Test.json: object 'walker'");
        auto component = c.make();
        try {
            component->Configure(reader);
            // Reached only when Configure accepts the fields, so a row that expects an error fails
            // here.
            EXPECT_STREQ(c.fragment, "") << c.fields;
        } catch (const platform::ContentError& error) {
            const std::string message = error.what();
            // The reverse check: a row with an empty fragment must not throw. The message has to
            // name both the field and the object given to the reader.
            EXPECT_NE(c.fragment[0], '\0') << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
            EXPECT_NE(message.find("object 'walker'"), std::string::npos) << message;
        }
    }
}

}  // namespace
