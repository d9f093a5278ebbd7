/*
 * Checks what a tap on the resort leads to: which object it names, and what keeps it from naming
 * one. The fixture boots a game over a temporary folder, sends it console commands and lets game
 * time pass between a command and its checks. A tap goes to the place where an object appears on
 * screen, and the click it raised is read back as one string. Before an object elsewhere in the
 * resort is tapped, the camera has to be moved to it and the move given time to end. The closing
 * test needs no game and checks the mapping from touch phase to event directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "agents/RaycastUtil.h"
#include "core/EventsController.h"
#include "lab/console/ScreenTargets.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightsController.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/camera/CameraController.h"
#include "ui/input/InputController.h"
#include "ui/input/RaycastInputController.h"

namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::CameraController;
using Brimvale::Controllers::InputControllerEventType;
using Brimvale::Controllers::RaycastInputController;
using Brimvale::Controllers::RaycastInputControllerEvent;
using nlohmann::json;

// The first resort, loaded, its camera resting where it starts.
class PickingTest : public testing::Test {
protected:
    PickingTest() : game(data.Path()) {
        // GoogleTest's fatal ASSERT macros cannot be used in a constructor, so a failed load is
        // recorded as a failure and the test body still runs.
        EXPECT_TRUE(game.RunUntilLoaded());
        // The start-of-level fade and the views' hiding slides cover the resort until done, and
        // the interface takes the pointer first.
        game.Seconds(1.0);
        picking = RaycastInputController::Instance();
    }

    // An answer that is not valid JSON makes the parse throw, which fails the running test.
    json Run(const std::string& command) { return json::parse(game.Run(command)); }
    // Joins the event and its target with a space, as in "SectionClicked ParkEntrance". The target
    // is read only when there is an event, so a game without a click yields "none".
    std::string Clicked() {
        const json answer = Run("clicked");
        return answer["event"].is_null()
                   ? "none"
                   : answer["event"].get<std::string>() + " " + answer["target"].get<std::string>();
    }
    // Goes back one view at a time and leaves 0.6 seconds for each to hide. The views are asked
    // for before every step, so no "back" is sent once the list is empty. Four rounds are the
    // limit, which keeps a view that refuses to close from hanging the test; it then fails the
    // check at the end with the list of views.
    void CloseOpenViews() {
        for (int i = 0; i < 4 && !Run("views")["visible"].empty(); ++i) {
            Run("back");
            game.Seconds(0.6);
        }
        EXPECT_TRUE(Run("views")["visible"].empty()) << Run("views").dump();
    }
    // Taps an object where the console says it is and lets the tap play out.
    std::string TapAndSee(const std::string& object) {
        const json tap = Run("tap-object " + object);
        EXPECT_FALSE(tap.contains("error")) << tap.dump();
        // The click is read after this pause, not straight after the command, because the tap
        // needs game time to be played out as a press and a release.
        game.Seconds(0.2);
        return Clicked();
    }
    Brimvale::Components::SectionBase* Section(Brimvale::Data::SectionType type) {
        return Brimvale::Controllers::Gameplay::SectionsController::Instance()
            ->GetSectionByType<Brimvale::Components::SectionBase>(type);
    }

    // Members are built in declaration order and destroyed in reverse, so the folder exists before
    // the game opens it and outlives the game. Keep it above the game.
    testsupport::TempDir data;
    testsupport::TestGame game;
    RaycastInputController* picking = nullptr;
};

TEST_F(PickingTest, ATapNamesTheSectionTheSpawnerOrTheSpotUnderIt) {
    Run("tutorial complete all");
    ASSERT_NE(picking, nullptr);
    EXPECT_EQ(Clicked(), "none");
    EXPECT_EQ(TapAndSee("ParkEntrance"), "SectionClicked ParkEntrance");
    EXPECT_EQ(Clicked(), "SectionClicked ParkEntrance") << "reading does not clear it";

    // Fly over to the cave and the office; each tap names what it hit.
    auto* rig = CameraController::Instance();
    // The name tapped and the name reported can differ: tapping DemonCave reports DemonSpawner,
    // the others report their own name.
    for (const auto& [object, expected] : std::vector<std::pair<std::string, std::string>>{
             {"DemonCave", "DemonSpawnerClicked DemonSpawner"},
             {"Office", "OtherClickableObjectiveClicked Office"},
             {"GuardHouse", "OtherClickableObjectiveClicked GuardHouse"},
             {"Bricks", "SectionClicked Bricks"}}) {
        platform::GameObject* target = nullptr;
        // Looks through the root objects of the scene by name; children are not searched.
        for (const auto& root : game.engine().scenes().GetActiveScene()->rootObjects()) {
            if (root->name() == object) {
                target = root.get();
            }
        }
        // The Bricks object is taken from its section, whatever the search among the roots gave.
        if (object == "Bricks") {
            target = &Section(Brimvale::Data::SectionType::Bricks)->gameObject();
        }
        ASSERT_NE(target, nullptr) << object;
        // The previous tap opened that object's panel, which keeps taps from the resort.
        CloseOpenViews();
        // The move is given 0.1 seconds and the wait is 0.3, so the camera is at rest when the
        // object's screen position is worked out for the tap.
        rig->DoMoveCameraOneTime(&target->transform(), 0.1f);
        game.Seconds(0.3);
        EXPECT_EQ(TapAndSee(object), expected);
    }
}

// A sign of the interface standing in the resort, seen through the main camera like the
// counters and world buttons, over the park entrance's pickable centre.
TEST_F(PickingTest, AnInterfaceElementOverTheResortTakesTheTapBeforeThePicking) {
    Run("tutorial complete all");
    const Brimvale::ScreenTarget entrance =
        Brimvale::FindScreenTarget(game.engine(), "ParkEntrance");
    // The sign is placed at this target's world position and the picking is queried at its screen
    // position, so the target has to be in view from the start.
    ASSERT_TRUE(entrance.visible);
    platform::Scene& scene = *game.engine().scenes().GetActiveScene();
    platform::SceneBuilder builder(game.engine(), scene, "sign.json");
    // The plate's anchors run from 0 to 1 with a zero size delta, so its image fills the whole 300
    // by 300 canvas, and the canvas turns to face the camera. The tap on the entrance therefore
    // meets the image.
    platform::GameObject& sign =
        builder.Build(nlohmann::json::parse(R"({
        "name": "Sign", "position": [)" + std::to_string(entrance.world.x) +
                                            "," + std::to_string(entrance.world.y) + "," +
                                            std::to_string(entrance.world.z) + R"(],
        "components": [{"type": "Canvas", "renderMode": "WorldSpace", "size": [300, 300], "faceCamera": true}],
        "children": [{"name": "Plate", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image"}]}]})"),
                      nullptr);
    builder.Finish();
    game.Frames(1);

    // A click stays recorded after it is read, so the tap that must raise nothing comes before the
    // one that succeeds; otherwise an earlier click could be read here.
    EXPECT_EQ(TapAndSee("ParkEntrance"), "none");
    EXPECT_TRUE(RaycastUtil::IsInputOverUI());
    const auto under = RaycastUtil::GetEventSystemRaycastObjects(entrance.screen);
    ASSERT_FALSE(under.empty());
    EXPECT_EQ(under.front()->name(), "Plate");

    // The same tap reaches the section once the sign is inactive, which shows that the sign alone
    // was holding it back.
    sign.SetActive(false);
    EXPECT_EQ(TapAndSee("ParkEntrance"), "SectionClicked ParkEntrance");
    EXPECT_FALSE(RaycastUtil::IsInputOverUI());
}

TEST_F(PickingTest, ATapOnADarkBrazierRelightsItAndPaysOnce) {
    Run("tutorial complete all");
    auto* rig = CameraController::Instance();
    const auto& lights =
        Brimvale::Controllers::Gameplay::MysticLightsController::Instance()->MysticLights();
    // Without this check an empty list would skip the loop and the test would pass having tried
    // nothing.
    ASSERT_FALSE(lights.empty());
    for (MysticLight* light : lights) {
        const std::string name = light->gameObject().name();
        light->SetAsDestroyed();
        rig->DoMoveCameraOneTime(&light->transform(), 0.1f);
        game.Seconds(0.3);
        EXPECT_TRUE(light->IsVisibleAtScreen()) << name;
        // Read after the camera move and just before the tap, so the difference covers little more
        // than the tap itself.
        const double before = Run("state")["money"].get<double>();
        EXPECT_EQ(TapAndSee(name), "MysticLightClicked " + name);
        EXPECT_FALSE(light->IsDestroyed()) << name;
        const double paid = Run("state")["money"].get<double>();
        // Only a rise is required, not a fixed amount, so a change to the size of the reward does
        // not break the test.
        EXPECT_GT(paid, before) << name;
        // A burning brazier answers the tap but is neither relit nor paid again.
        EXPECT_EQ(TapAndSee(name), "MysticLightClicked " + name);
        EXPECT_EQ(Run("state")["money"].get<double>(), paid) << name;
    }
}

// The house advert covers the whole screen: the scene is not drawn behind it, so nothing counts
// as on screen and nothing can be tapped, until it closes.
TEST_F(PickingTest, AFullScreenViewSwitchesTheSceneOffUntilItCloses) {
    Run("tutorial complete all");
    Run("campaign show");
    game.Seconds(0.5);
    Run("campaign watch");
    game.Seconds(0.5);
    // Searches the printed list for the name, so the view may stand anywhere among the visible
    // ones. If it never opened, the checks on the camera would mean nothing.
    ASSERT_NE(Run("views")["visible"].dump().find("HouseAdvertView"), std::string::npos);
    EXPECT_EQ(platform::Camera::main(), nullptr);
    EXPECT_EQ(Run("screen-of Bricks")["visible"], false);
    game.Seconds(6);
    Run("campaign close");
    game.Seconds(0.6);
    EXPECT_NE(platform::Camera::main(), nullptr);
    EXPECT_EQ(Run("screen-of Bricks")["visible"], true);
}

TEST_F(PickingTest, TheSelectedSectionFollowsTheTap) {
    Run("tutorial complete all");
    TapAndSee("ParkEntrance");
    const auto* sections = Brimvale::Controllers::Gameplay::SectionsController::Instance();
    ASSERT_NE(sections->CurrentSelectedSection(), nullptr);
    // Compares pointers, so the selected section must be the very object that the controller
    // returns for the type.
    EXPECT_EQ(sections->CurrentSelectedSection(),
              Section(Brimvale::Data::SectionType::ParkEntrance));
}

TEST_F(PickingTest, EmptyGroundAnOpenViewOrLockedGesturesRaiseNothing) {
    Run("tutorial complete all");
    // The plaza before the welcome arch has nothing to tap.
    const glm::vec3 plaza =
        CameraController::Instance()->CameraMain()->WorldToScreenPoint({0, 0, -14});
    // The console's tap takes screen coordinates, so the point on the ground is projected through
    // the main camera first.
    Run("tap " + std::to_string(plaza.x) + " " + std::to_string(plaza.y));
    game.Seconds(0.2);
    EXPECT_EQ(Clicked(), "none");

    Run("settings show");
    game.Seconds(0.6);
    EXPECT_EQ(TapAndSee("ParkEntrance"), "none") << "a panel is open over the resort";
    Run("back");
    game.Seconds(0.6);
    // With no view left open, the gesture lock is the one thing that can stop the next tap.
    ASSERT_EQ(Run("views")["current"], nullptr);
    picking->SetLockGestures(true);
    EXPECT_EQ(TapAndSee("ParkEntrance"), "none");
    picking->SetLockGestures(false);
    EXPECT_EQ(TapAndSee("ParkEntrance"), "SectionClicked ParkEntrance");
}

TEST_F(PickingTest, DuringTheTutorialOnlyItsTargetCanBeTapped) {
    // The tutorial is deliberately not completed first: the lifts are its target, and the tap goes
    // to a different section, the entrance.
    picking->SetCurrentActiveRaycastTutorialTarget(Section(Brimvale::Data::SectionType::Lifts));
    EXPECT_EQ(TapAndSee("ParkEntrance"), "none");
    Run("tutorial complete all");
    EXPECT_EQ(TapAndSee("ParkEntrance"), "SectionClicked ParkEntrance")
        << "a completed tutorial no longer restricts taps";
}

TEST_F(PickingTest, TheDesktopReportsPressAndReleaseAndTheBackKey) {
    std::vector<InputControllerEventType> seen;
    // Each handler appends its own event type to the shared list, so the list records both which
    // events came and in what order.
    struct Listener {
        std::vector<InputControllerEventType>* seen;
        void Began() { seen->push_back(InputControllerEventType::ScreenTouchBegan); }
        void Ended() { seen->push_back(InputControllerEventType::ScreenTouchEnded); }
        void Moved() { seen->push_back(InputControllerEventType::ScreenTouchMoved); }
        void Escape() { seen->push_back(InputControllerEventType::ButtonEscape); }
    } listener{&seen};
    EventsController::RegisterListener(InputControllerEventType::ScreenTouchBegan, &listener,
                                       &Listener::Began);
    EventsController::RegisterListener(InputControllerEventType::ScreenTouchEnded, &listener,
                                       &Listener::Ended);
    EventsController::RegisterListener(InputControllerEventType::ScreenTouchMoved, &listener,
                                       &Listener::Moved);
    EventsController::RegisterListener(InputControllerEventType::ButtonEscape, &listener,
                                       &Listener::Escape);

    // The pointer travels from (300, 900) to (600, 1200) in 0.3 seconds. It clearly moves, so the
    // absence of a moved event in the expected list is a real result.
    Run("drag 300 900 600 1200 0.3");
    game.Seconds(0.6);
    Run("key escape");
    game.Seconds(0.2);
    const std::vector<InputControllerEventType> expected = {
        InputControllerEventType::ScreenTouchBegan, InputControllerEventType::ScreenTouchEnded,
        InputControllerEventType::ButtonEscape};
    EXPECT_EQ(seen, expected) << "a press, a release, no moves; then one Escape";

    // The listener lives on this function's stack, so each registration is taken back before it
    // goes out of scope; a later event would otherwise call into a dead object. The check above is
    // a non-fatal EXPECT so that these lines still run when it fails.
    EventsController::UnregisterListener(InputControllerEventType::ScreenTouchBegan, &listener,
                                         &Listener::Began);
    EventsController::UnregisterListener(InputControllerEventType::ScreenTouchEnded, &listener,
                                         &Listener::Ended);
    EventsController::UnregisterListener(InputControllerEventType::ScreenTouchMoved, &listener,
                                         &Listener::Moved);
    EventsController::UnregisterListener(InputControllerEventType::ButtonEscape, &listener,
                                         &Listener::Escape);
}

TEST(InputControllerRuleTest, AMobileFirstTouchMapsItsPhase) {
    using Brimvale::Controllers::InputController;
    using platform::TouchPhase;
    EXPECT_EQ(InputController::TouchEventFor(TouchPhase::Began),
              InputControllerEventType::ScreenTouchBegan);
    EXPECT_EQ(InputController::TouchEventFor(TouchPhase::Moved),
              InputControllerEventType::ScreenTouchMoved);
    EXPECT_EQ(InputController::TouchEventFor(TouchPhase::Ended),
              InputControllerEventType::ScreenTouchEnded);
    EXPECT_EQ(InputController::TouchEventFor(TouchPhase::Canceled),
              InputControllerEventType::ScreenTouchCanceled);
    // A finger that rests has no event of its own, so the mapping returns an empty optional for
    // it.
    EXPECT_EQ(InputController::TouchEventFor(TouchPhase::Stationary), std::nullopt);
}

}  // namespace
