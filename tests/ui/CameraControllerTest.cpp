/*
 * Drives the camera controller with injected drags, pinches and wheel clicks, then reads the rig's
 * position, its glide velocity and the camera's orthographic size. The scene is a small rig
 * written as a template into a temporary directory, which the engine then instantiates. A gesture
 * is only queued when it is injected and plays out as the tests run frames, so each check depends
 * on how much time has passed since. The last tests move the rig without gestures, by flying to a
 * point and by following a target.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <fstream>

#include "agents/RaycastUtil.h"
#include "platform/display/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/render/Camera.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "ui/GameComponents.h"
#include "ui/UiTestSupport.h"
#include "ui/camera/CameraController.h"
#include "ui/camera/CameraUtil.h"

namespace {

using Brimvale::Controllers::CameraController;
using Brimvale::Controllers::TriggeredLimit;

// A rig at (0, 10, 0) looking down at 52 degrees, allowed x in [-20, 20], z in [-30, 30].
constexpr const char* kRig = R"({
  "name": "Rig",
  "children": [
    {"id": "shake", "name": "Shake", "children": [
      {"id": "rig", "name": "CameraController", "position": [0, 10, 0],
       "components": [{"type": "CameraController", "cameraRange": "range", "camera": "camera"}],
       "children": [{"id": "camera", "name": "MainCamera", "rotation": [52, 0, 0],
                     "components": [{"type": "Camera", "orthographicSize": 16}]}]}]},
    {"id": "range", "name": "Range", "layer": 2,
     "components": [{"type": "BoxCollider", "center": [0, 10, 0], "size": [40, 4, 60]}]}
  ]
})";

class CameraControllerTest : public testing::Test {
protected:
    // The template has to be on disk and the game's components registered before Instantiate can
    // build the rig. The temporary stream is closed at the end of its statement, so the file is
    // complete by then. The controller is looked up only after the first frame.
    CameraControllerTest() : world(content.Path()) {
        std::filesystem::create_directories(content.Path() / "templates");
        std::ofstream(content.Path() / "templates" / "Rig.json") << kRig;
        Brimvale::RegisterGameComponents(world.registry());
        world.engine().Facility<platform::TweenSystem>();
        world.engine().Instantiate("Rig");
        world.Frame();
        controller = CameraController::Instance();
        camera = controller->CameraMain();
    }

    platform::InputInjector& Inject() {
        return world.engine().Facility<platform::Input>().injector();
    }
    glm::vec3 Rig() const { return controller->transform().position(); }
    // Converts to frames at 30 per second and rounds to the nearest one: 0.4 s gives 12 frames and
    // 0.25 s, which is 7.5, gives 8.
    void Seconds(double seconds) { world.Frames(static_cast<int>(seconds * 30 + 0.5)); }

    // Declared before the world because the world is constructed with its path. Destruction runs
    // the other way, so the engine is gone before the directory is.
    testsupport::TempDir content;
    testsupport::TestEngine world;
    CameraController* controller = nullptr;
    platform::Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, ADragKeepsTheTouchedGroundUnderTheFinger) {
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(world.engine().Facility<platform::Screen>().width(), 1080);
    const glm::vec3 start = Rig();
    // Both points are taken before the drag, because the same pixels meet other ground once the
    // rig has moved. Start minus end is the way the rig must go to keep the touched point under
    // the finger.
    const glm::vec3 dragged = RaycastUtil::GetWorldInputPosition(*camera, {540, 1200}) -
                              RaycastUtil::GetWorldInputPosition(*camera, {740, 1000});
    Inject().Drag({540, 1200}, {740, 1000}, 0.3);
    Seconds(0.4);
    // The ground moved with the finger: the rig went the other way by the dragged ground
    // distance; the glide after release adds a few per cent.
    const glm::vec3 moved = Rig() - start;
    EXPECT_LT(glm::distance(moved, dragged), 0.06f * glm::length(dragged))
        << moved.x << ", " << moved.z << " for " << dragged.x << ", " << dragged.z;
    // Together with the check above this brackets the movement: along the drag it may fall short
    // by at most 1 per cent, and the whole error, glide included, stays below 6 per cent.
    EXPECT_GT(glm::dot(moved, dragged), glm::dot(dragged, dragged) * 0.99f);
    EXPECT_FLOAT_EQ(Rig().y, 10.0f);
    Seconds(3);
    EXPECT_LT(glm::length(controller->PanVelocity()), 1e-3f) << "the glide dies away";
}

TEST_F(CameraControllerTest, AtTheLeftEdgeTheGlideLosesItsXAndKeepsItsZ) {
    // Three units from the edge at -20, so the drag runs into it well before the finger lifts.
    controller->transform().SetPosition({-17, 10, 0});
    // Finger to the right and down: the rig heads left (into the edge) and up the island.
    Inject().Drag({300, 900}, {1000, 1300}, 0.2);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Rig().x, -20.0f) << "stopped at the edge";
    // The finger must be up by now, after 8 frames for a drag of 0.2 s, or the checks below would
    // measure the drag and not the glide.
    ASSERT_FALSE(controller->IsPanning());
    const float zAtRelease = Rig().z;
    world.Frames(2);
    EXPECT_EQ(controller->PanVelocity().x, 0.0f);
    EXPECT_NE(controller->PanVelocity().z, 0.0f);
    EXPECT_FLOAT_EQ(Rig().x, -20.0f);
    EXPECT_NE(Rig().z, zAtRelease) << "the glide goes on along the edge";

    TriggeredLimit limit = TriggeredLimit::None;
    EXPECT_EQ(controller->Clamp({-25, 10, 50}, limit), glm::vec3(-20, 10, 30));
    EXPECT_EQ(limit, TriggeredLimit::X) << "x is reported first";
    // Each call has to write the limit anew: it still holds X here and Z before the last call,
    // which must bring it back to None.
    controller->Clamp({0, 10, 30}, limit);
    EXPECT_EQ(limit, TriggeredLimit::Z) << "on the bound counts";
    controller->Clamp({0, 10, 0}, limit);
    EXPECT_EQ(limit, TriggeredLimit::None);
}

TEST_F(CameraControllerTest, APinchZoomsOutToEighteenAndSpringsBackToSixteen) {
    Inject().Pinch({540, 960}, 0.2f, 0.4);
    // The pinch takes 0.4 s, so at 0.3 s the fingers are still down and the size is held at the
    // outer stop. The spring back can only be seen once they have lifted.
    Seconds(0.3);
    EXPECT_TRUE(controller->IsZooming());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 18.0f) << "zoomOffset past the resting limit";
    Seconds(0.2);
    EXPECT_FALSE(controller->IsZooming());
    Seconds(0.5);
    EXPECT_NEAR(camera->orthographicSize(), 16.0f, 0.01f);

    // Spreading zooms in; a wheel click is one unit at the default zoom speed.
    const float before = camera->orthographicSize();
    Inject().Wheel({540, 960}, 3);
    world.Frames(2);
    EXPECT_NEAR(before - camera->orthographicSize(), 3.0f, 1e-3f);
    Inject().Pinch({540, 960}, 5.0f, 0.3);
    Seconds(0.4);
    Seconds(1);
    EXPECT_NEAR(camera->orthographicSize(), 8.0f, 0.01f) << "in to 6, back to 8";
}

TEST_F(CameraControllerTest, OpenViewsAndLockedGesturesStopDragsAndPinchesButNotTheGlide) {
    auto& views = world.Create("views").AddComponent<uitest::OpenViews>();
    Inject().Drag({540, 1200}, {740, 1000}, 0.2);
    // Seven frames, one more than the drag needs, so the view opens just after the release while
    // the glide is still fast.
    Seconds(0.22);
    views.open = true;
    const glm::vec3 atOpen = Rig();
    const float speedAtOpen = glm::length(controller->PanVelocity());
    ASSERT_GT(speedAtOpen, 0.0f);
    Seconds(0.2);
    EXPECT_NE(Rig(), atOpen) << "the glide of the released drag goes on";
    EXPECT_LT(glm::length(controller->PanVelocity()), speedAtOpen) << "and decays";
    // The glide has to die out first, or it would move the rig away from the resting position that
    // the rest of the test compares with.
    Seconds(3);

    const glm::vec3 resting = Rig();
    Inject().Drag({540, 1200}, {900, 900}, 0.2);
    Inject().Pinch({540, 960}, 3.0f, 0.2);
    Seconds(1);
    EXPECT_LT(glm::distance(Rig(), resting), 1e-3f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 16.0f);

    views.open = false;
    controller->SetLockGestures(true);
    Inject().Drag({540, 1200}, {900, 900}, 0.2);
    Seconds(1);
    EXPECT_LT(glm::distance(Rig(), resting), 1e-3f);
    controller->SetLockGestures(false);
    // The same drag as under the lock now has to move the rig by more than one unit, which shows
    // that the earlier drags failed because they were blocked and not because they were too weak.
    Inject().Drag({540, 1200}, {900, 900}, 0.2);
    Seconds(1);
    EXPECT_GT(glm::distance(Rig(), resting), 1.0f);
}

TEST_F(CameraControllerTest, FlyingToAPointOutsideTheVolumeStopsAtItsEdge) {
    platform::GameObject& far = world.Create("far");
    far.transform().SetPosition({80, 0, 10});
    controller->DoMoveCameraOneTime(&far.transform(), 0.5f);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(Rig().x, 20.0f);
    EXPECT_FLOAT_EQ(Rig().y, 10.0f);

    controller->DoMoveCameraOneTime(nullptr, 0.5f);  // nothing to fly to: nothing happens
    Seconds(0.7);
    EXPECT_FLOAT_EQ(Rig().x, 20.0f);
}

TEST_F(CameraControllerTest, FollowingSettlesOnTheTargetsRigPoint) {
    platform::GameObject& walker = world.Create("walker");
    walker.transform().SetPosition({4, 0, 6});
    controller->SetTargetToFollow(&walker.transform());
    Seconds(3);
    // The rig point: up the camera's back ray from the target to the plane y = 10.
    const glm::vec3 back = -camera->transform().forward();
    // back.y is the sine of 52 degrees, about 0.788, so the ray is about 12.7 units long and ends
    // some 7.8 units to the side of the target. That is well inside the allowed range, so no
    // clamping disturbs the result.
    const glm::vec3 expected = glm::vec3(4, 0, 6) + back * (10.0f / back.y);
    EXPECT_LT(glm::distance(Rig(), expected), 0.01f);
    EXPECT_EQ(controller->Target(), &walker.transform());

    // The target is on screen, a prop far away is not.
    auto& body = walker.AddComponent<platform::PrimitiveRenderer>();
    platform::GameObject& away = world.Create("away");
    away.transform().SetPosition({400, 0, 400});
    auto& distant = away.AddComponent<platform::PrimitiveRenderer>();
    EXPECT_TRUE(Brimvale::Utils::CameraUtil::IsObjectVisible(camera, body));
    EXPECT_FALSE(Brimvale::Utils::CameraUtil::IsObjectVisible(camera, distant));
    // The body has not moved, so only the disabled camera can make the answer change.
    camera->SetEnabled(false);
    EXPECT_FALSE(Brimvale::Utils::CameraUtil::IsObjectVisible(camera, body));
    camera->SetEnabled(true);

    controller->SetTargetToFollow(nullptr);
    EXPECT_EQ(controller->Target(), nullptr);
}

}  // namespace
