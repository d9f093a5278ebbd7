// Walking through the navigation helpers: goals off the mesh, agents in mid-air, destinations
// given again without a new path; and the camera and plane rays.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "agents/AgentsTestWorld.h"
#include "agents/NavigationUtil.h"
#include "agents/RaycastUtil.h"
#include "platform/display/Screen.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace agentstest {
namespace {

using platform::NavMeshAgent;

// Wraps a routine so that a test can poll for its end: the flag is set only after the inner
// routine has finished, and stays false while it waits. The flag must outlive the wrapper, which
// writes through the pointer on a later frame.
platform::Routine Track(platform::Routine inner, bool* done) {
    co_await std::move(inner);
    *done = true;
}

// Leaves out y, so a difference in height doesn't count as distance from the goal.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST_F(AgentsTest, AGoalOffTheMeshIsTakenToItsNearestPointOrKeptAndRetried) {
    LoadLevel();  // the ground ends at x = 30; agents are 1.6 tall
    ClientAgent& client = AddClient({20, 0, -10});
    NavMeshAgent* agent = client.NavigationAgent();

    bool near = false;
    // The goal is 3 past the edge at x = 30, within the 6.4 search range, so the destination
    // becomes a point on the mesh.
    client.StartRoutine(Track(
        NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(agent, {33, 0, -10}), &near));
    ASSERT_TRUE(RunUntil([&] { return near; }, 60));
    EXPECT_LT(agent->destination().x, 30.0f) << "the nearest mesh point within 6.4";
    // The lower bound leaves room for a mesh that stops a little short of the ground's edge.
    EXPECT_GT(agent->destination().x, 28.5f);
    // The first routine ends once the path is complete, not on arrival, so the walk needs a wait
    // of its own. On arrival the path is dropped.
    ASSERT_TRUE(RunUntil([&] { return NavigationUtil::IsNavigationCompletePath(agent); }));
    EXPECT_FALSE(agent->hasPath());

    bool far = false;
    // This goal is 30 past the edge, far outside the search range, so it isn't replaced by a mesh
    // point and only a partial path leads towards it.
    client.StartRoutine(Track(
        NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(agent, {60, 0, -10}), &far));
    world().Frames(120);
    EXPECT_FALSE(far) << "a partial path never resolves";
    EXPECT_FLOAT_EQ(agent->destination().x, 60.0f) << "a goal far from the mesh is kept";
    EXPECT_GT(client.transform().position().x, 28.5f) << "it walks as close as it can";
}

TEST_F(AgentsTest, AnAgentInMidAirIsGivenItsDestinationOnceItLands) {
    LoadLevel();
    ClientAgent& client = AddClient({0, 0, -10});
    NavMeshAgent* agent = client.NavigationAgent();
    // Lifts the agent 6 above the ground; the frame that follows lets it notice that it has left
    // the mesh.
    client.transform().SetPosition({0, 6, -10});
    world().Frame();
    ASSERT_FALSE(agent->isOnNavMesh());

    bool done = false;
    client.StartRoutine(Track(NavigationUtil::WaitForCompletePath(agent, {4, 0, -10}), &done));
    world().Frames(10);
    // A destination that isn't finite means none has been set.
    EXPECT_FALSE(std::isfinite(agent->destination().x)) << "nothing is set in the air";
    // The same routine is still waiting and goes on by itself after the landing; nobody starts it
    // again. It finishes only when the walk is over, hence the check of the position below.
    client.transform().SetPosition({0, 0, -10});
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_LT(FlatDistance(client.transform().position(), {4, 0, -10}), 0.3f);
}

TEST_F(AgentsTest, GivingTheSameDestinationAgainComputesNoNewPath) {
    LoadLevel();
    ClientAgent& client = AddClient({0, 0, -10});
    NavMeshAgent* agent = client.NavigationAgent();
    bool done = false;
    client.StartRoutine(Track(
        NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(agent, {8, 0, -6}), &done));
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // Taken after the first request has its path, so any later increase would come from the
    // repeats.
    const int computed = agent->pathComputations();
    for (int i = 0; i < 4; ++i) {  // four times a second, as waiting clients do
        // Without this reset the wait below would pass at once on the flag left from the round
        // before.
        done = false;
        client.StartRoutine(Track(
            NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(agent, {8, 0, -6}), &done));
        ASSERT_TRUE(RunUntil([&] { return done; }));
        world().Frames(7);
    }
    EXPECT_EQ(agent->pathComputations(), computed);

    // At rest: on the mesh, nothing pending, within the stopping distance and without a path.
    ASSERT_TRUE(RunUntil([&] { return NavigationUtil::IsNavigationCompletePath(agent); }));
    EXPECT_TRUE(NavigationUtil::IsDistanceLessThan(agent, 0.1f));
    // Both helpers answer false for a null agent, even with a limit as wide as 100.
    EXPECT_FALSE(NavigationUtil::IsNavigationCompletePath(nullptr));
    EXPECT_FALSE(NavigationUtil::IsDistanceLessThan(nullptr, 100.0f));
    const glm::vec3 off(200, 0, 200);
    // With no mesh within 5 of the point, the input comes back unchanged.
    EXPECT_EQ(NavigationUtil::GetClosestPosition(off, 5.0f), off);
}

TEST_F(AgentsTest, CameraRaysFindTheGroundTheTopPlaneAndColliders) {
    LoadLevel();
    // An orthographic camera 10 up and 10 back, looking at the origin, on a 100 x 100 screen.
    world().engine().Facility<platform::Screen>().SetSize(100, 100);
    platform::GameObject& eye = world().Create("camera");
    eye.transform().SetPosition({0, 10, -10});
    eye.transform().LookAt(glm::vec3(0));
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(5);
    // The camera looks down at 45 degrees straight at the origin, so the ray through the centre
    // pixel meets the ground there.
    const glm::vec3 ground = RaycastUtil::GetWorldInputPosition(camera, {50, 50});
    EXPECT_NEAR(glm::length(ground), 0.0f, 1e-3f);
    // The ray goes through the middle of the two screen points: (20 + 80) / 2 = 50, the centre
    // pixel again.
    const glm::vec3 middle =
        RaycastUtil::GetTwoVectorsWorldInputPosition(camera, {20, 50}, {80, 50});
    EXPECT_NEAR(glm::length(middle), 0.0f, 1e-3f);
    // The top of the screen is farther up the ground: y grows downwards on screen.
    EXPECT_GT(RaycastUtil::GetWorldInputPosition(camera, {50, 10}).z, 1.0f);
    // The point is carried back against the view direction to the camera's height: 10 up at 45
    // degrees also means 10 back, so z goes from 0 to -10.
    const glm::vec3 top = RaycastUtil::GetTopPlaneRaycastPoint(camera, {0, 0, 0});
    EXPECT_NEAR(top.y, 10.0f, 1e-4f);
    EXPECT_NEAR(top.z, -10.0f, 1e-3f);

    // Looking at the horizon: no ray of an orthographic camera meets the ground.
    platform::GameObject& levelEye = world().Create("level camera");
    // No rotation is set, so this camera looks level and its rays run parallel to the ground.
    levelEye.transform().SetPosition({0, 5, 0});
    auto& level = levelEye.AddComponent<platform::Camera>();
    level.SetMain(false);
    // A miss is reported as the zero vector, the same value as a hit at the origin.
    EXPECT_EQ(RaycastUtil::GetWorldInputPosition(level, {50, 10}), glm::vec3(0));
    EXPECT_EQ(RaycastUtil::GetTopPlaneRaycastPoint(level, {3, 0, 3}),
              levelEye.transform().position())
        << "parallel to the top plane";

    platform::GameObject& box = world().Create("box");
    box.SetLayer(3);
    // The box keeps its default place at the origin, in the way of the centre ray.
    box.AddComponent<platform::BoxCollider>();
    const auto hit =
        RaycastUtil::GetCameraRaycastHit(camera, {50, 50}, platform::LayerMask::Layer(3));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &box);
    // Even with every layer allowed there is one hit: the ground adds no collider of its own to
    // the result.
    EXPECT_EQ(
        RaycastUtil::GetCameraRaycastHitAll(camera, {50, 50}, platform::LayerMask::Everything())
            .size(),
        1u);
    // The box is on layer 3, so a mask for layer 4 passes it by: the hit is empty, and the point
    // variant returns zero.
    EXPECT_FALSE(RaycastUtil::GetCameraRaycastHit(camera, {50, 50}, platform::LayerMask::Layer(4)));
    EXPECT_EQ(
        RaycastUtil::GetCameraRaycastHitPoint(camera, {50, 50}, platform::LayerMask::Layer(4)),
        glm::vec3(0));
    EXPECT_TRUE(RaycastUtil::GetTwoVectorsCenterHit(camera, {40, 50}, {60, 50},
                                                    platform::LayerMask::Layer(3)));
    EXPECT_TRUE(RaycastUtil::GetRaycastHit({0, 5, 0}, {0, -1, 0}, platform::LayerMask::Layer(3)));
    // The second argument is an end point here, not a direction as in the ray above; the segment
    // from y = 5 to -5 crosses the box.
    EXPECT_TRUE(RaycastUtil::GetRaycastHitFromLinecast({0, 5, 0}, {0, -5, 0},
                                                       platform::LayerMask::Layer(3)));
    // The ray starts above the box and points up, so the list is empty.
    EXPECT_EQ(
        RaycastUtil::GetRaycastHitAll({0, 5, 0}, {0, 1, 0}, platform::LayerMask::Layer(3)).size(),
        0u);
}

}  // namespace
}  // namespace agentstest
