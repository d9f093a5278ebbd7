/*
 * Checks how the view manager shows, hides and orders views, and how the object pool hands out its
 * copies. The view tests call Boot first, which registers the test types, builds a scene from JSON
 * text and fills the fixture's pointers. They then act through the manager, a view or the escape
 * event, and compare visibility, the back stack and the hook counts. With animation a hide takes
 * simulated time, so those tests let half a second pass before they expect a view to be gone.
 */
#include <gtest/gtest.h>

#include "core/EventsController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/flow/ICameraDirector.h"
#include "ui/BaseViewEvent.h"
#include "ui/InputControllerEvents.h"
#include "ui/ViewTestWorld.h"
#include "ui/views/CanvasController.h"
#include "ui/views/ExitGameView.h"
#include "ui/views/PoolController.h"

namespace {

using Brimvale::Controllers::Project::CanvasController;
using Brimvale::UI::BaseView;

// A plain value, so a test can copy the counts and compare the difference later. That is needed
// because the hide at start has already been counted when Boot returns.
struct HookCounts {
    int beforeShowing = 0, shown = 0, hidden = 0, escaped = 0;
};

// Views of the tests' own: they count their hooks.
class CountingView : public BaseView {
public:
    HookCounts counts;
    // Only counts and closes nothing, yet the back button still closes the view: hiding it is not
    // this hook's task.
    void OnHideWithEscape() override { ++counts.escaped; }

protected:
    // Runs on each Show, even when the view is already visible. OnShow below runs only when the
    // view was hidden before.
    void OnBeforeShowing() override { ++counts.beforeShowing; }
    void OnShow() override { ++counts.shown; }
    void OnHide() override { ++counts.hidden; }
};
// Two separate types, because views are registered and looked up by type.
class PanelA final : public CountingView {};
class PanelB final : public CountingView {};
// Named as the tutorial's pointing hand: an overlay.
class TutorialHandView final : public CountingView {};

// Stands for the game camera: counts how often the scene's drawing is switched.
class CameraProbe final : public platform::Component,
                          public TesselModules::FlowActions::ICameraDirector {
public:
    // Running totals since the scene was built; the hides at start may already have added to them.
    int disabled = 0, enabled = 0;
    void DoMoveCameraOneTime(platform::Transform*, float) override {}
    void ShakeCamera() override {}
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // the right one.
    void SetMainCameraRendering(bool on) override { ++(on ? enabled : disabled); }
};

// A view of `type` with a canvas; `animated` gives it the panels' slide in and out.
std::string View(const std::string& type, bool animated, const std::string& extra = "") {
    // The type name serves as the id and as the prefix of the children's ids: PanelA gets
    // PanelAPanel, PanelAShow, PanelAPart and PanelAHide. Several views can so share one scene
    // without a clash.
    const std::string id = type;
    // The text in `extra` is joined on directly after the last component, so it must begin with a
    // comma, as the camera component passed by Boot does.
    std::string components =
        R"({"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": ")" + type + R"("})" + extra;
    std::string children =
        R"({"id": ")" + id +
        R"(Panel", "name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}]})";
    // The tween component names two more children by id, one for showing and one for hiding. Both
    // move the same panel, and the show also starts the partial one listed in its actions.
    if (animated) {
        components += R"(, {"type": "ShowHideViewTween", "doShowUI": ")" + id +
                      R"(Show", "doHideUI": ")" + id + R"(Hide"})";
        children += R"(, {"id": ")" + id +
                    R"(Show", "components": [{"type": "DoShowUI", "targetRect": ")" + id +
                    R"(Panel", "actions": [")" + id + R"(Part"]}]},
                      {"id": ")" +
                    id + R"(Part", "components": [{"type": "DoShowPartialUI", "targetRect": ")" +
                    id + R"(Panel"}]},
                      {"id": ")" +
                    id + R"(Hide", "components": [{"type": "DoHideUI", "targetRect": ")" + id +
                    R"(Panel"}]})";
    }
    return R"({"id": ")" + id + R"(", "name": ")" + type + R"(", "components": [)" + components +
           R"(], "children": [)" + children + "]}";
}

class ViewManagerTest : public ::testing::Test {
protected:
    // The types are registered before Build, since the scene text refers to them by name. Text in
    // `more` adds children to the root and, like `extra`, must begin with a comma.
    void Boot(bool animated, const std::string& more = "") {
        world.test.registry().Register<PanelA>("PanelA");
        world.test.registry().Register<PanelB>("PanelB");
        world.test.registry().Register<TutorialHandView>("TutorialHandView");
        world.test.registry().Register<CameraProbe>("CameraProbe");
        // The order here is the order in which the manager lists the views: PanelA, PanelB, the
        // hand, the exit view. Only PanelA switches the scene's drawing off, so the camera counts
        // follow that view. The hand is not animated in either mode.
        root = &world.Build(R"({"name": "Root", "children": [
          {"name": "Controllers", "components": [{"type": "CanvasController"}, {"type": "FlowActionsController"},
            {"type": "CameraProbe"}]},
          )" + View("PanelA", animated, R"(, {"type": "DisableCameraRendering"})") +
                            "," + View("PanelB", animated) + "," + View("TutorialHandView", false) +
                            "," + View("ExitGameView", animated) + more + "]}");
        // One frame lets the components start, then half a second gives the hides time to finish.
        // At 30 frames a second that is 0.5 * 30 + 0.5 = 15.5, cut to 15 frames.
        world.Frames(1);
        world.Seconds(0.5);  // the views' hide at start has slid out
        views = CanvasController::Instance();
        a = views->GetView<PanelA>();
        b = views->GetView<PanelB>();
        hand = views->GetView<TutorialHandView>();
        exit = views->GetView<Brimvale::UI::ExitGameView>();
        camera = root->GetComponentInChildren<CameraProbe>();
        // From here on the tests use these pointers without checking them.
        ASSERT_TRUE(a && b && hand && exit && camera);
    }
    // Oldest first: the last name is the view the back button closes next.
    std::vector<std::string> BackStack() const {
        std::vector<std::string> names;
        for (const BaseView* view : views->visibleViews()) {
            names.push_back(view->TypeName());
        }
        return names;
    }
    // Raises the event directly instead of pressing a key. It is handled before the call returns,
    // so a view it opens is visible at once.
    void Escape() {
        Brimvale::EventsController::TriggerEvent(
            Brimvale::Controllers::InputControllerEventType::ButtonEscape);
    }

    testsupport::ViewTestWorld world;
    platform::GameObject* root = nullptr;
    CanvasController* views = nullptr;
    PanelA* a = nullptr;
    PanelB* b = nullptr;
    TutorialHandView* hand = nullptr;
    Brimvale::UI::ExitGameView* exit = nullptr;
    CameraProbe* camera = nullptr;
};

TEST_F(ViewManagerTest, ViewsRegisterInOrderAndHideThemselvesAtStart) {
    Boot(true);
    // The overlay is in this list too, although it stays out of the back stack.
    ASSERT_EQ(views->GetAllBaseViews().size(), 4u);
    EXPECT_EQ(views->GetAllBaseViews()[0], a);
    EXPECT_EQ(views->GetView("ExitGameView"), exit);
    EXPECT_EQ(views->GetView<CountingView>(), a);  // the first of a base type
    for (BaseView* view : views->GetAllBaseViews()) {
        EXPECT_FALSE(view->IsVisible()) << view->TypeName();
    }
    EXPECT_FALSE(views->IsAnyViewActive());
    EXPECT_TRUE(BackStack().empty());
}

TEST_F(ViewManagerTest, ShowingAVisibleViewOnlyRefreshesIt) {
    Boot(true);
    a->Show();
    EXPECT_EQ(a->counts.beforeShowing, 1);
    EXPECT_EQ(a->counts.shown, 1);
    EXPECT_EQ(camera->disabled, 1);
    // PanelB leaves the camera count at 1. It also lies above PanelA now, so the stack would show
    // it if the second Show moved PanelA to the top.
    b->Show();
    a->Show();
    EXPECT_EQ(a->counts.beforeShowing, 2);  // contents refresh
    EXPECT_EQ(a->counts.shown, 1);          // no second show
    EXPECT_EQ(camera->disabled, 1);
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"PanelA", "PanelB"}));  // not moved
}

TEST_F(ViewManagerTest, HidingAHiddenViewOnlySwitchesTheCameraBackOn) {
    Boot(true);
    // Taken after the start, so that only the effect of the extra hide is measured.
    const int enabledBefore = camera->enabled;
    const HookCounts before = a->counts;  // the hide at start counted once
    a->Hide(false);
    EXPECT_EQ(camera->enabled, enabledBefore + 1);
    EXPECT_EQ(a->counts.hidden, before.hidden);
    EXPECT_TRUE(BackStack().empty());
}

TEST_F(ViewManagerTest, ChangeViewToHidesTheCurrentViewAndTheBackButtonClosesTheNewestFirst) {
    Boot(true);
    // The view being left stays in the back stack until its slide ends, so for a while both are
    // listed. A view opened with Show joins the stack without becoming the current one, which is
    // why the back button can close PanelA while PanelB remains current.
    views->ChangeViewTo<PanelA>();
    world.Seconds(0.5);
    views->ChangeViewTo<PanelB>();
    EXPECT_EQ(views->currentView(), b);
    EXPECT_TRUE(a->IsVisible());  // still sliding out
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"PanelA", "PanelB"}));
    world.Seconds(0.5);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(BackStack(), std::vector<std::string>{"PanelB"});
    a->Show();  // shown directly, beside the current view
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"PanelB", "PanelA"}));
    Escape();
    EXPECT_EQ(a->counts.escaped, 1);
    world.Seconds(0.5);
    EXPECT_EQ(BackStack(), std::vector<std::string>{"PanelB"});
    EXPECT_EQ(views->currentView(), b);
}

// Without a slide the hide is complete at once. The show that follows finds a hidden view and
// opens it anew, so both counts rise by one.
TEST_F(ViewManagerTest, ChangeViewToTheCurrentViewWithoutAHideAnimationKeepsItOpen) {
    Boot(false);
    views->ChangeViewTo<PanelA>();
    const HookCounts before = a->counts;
    views->ChangeViewTo<PanelA>();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(views->currentView(), a);
    EXPECT_EQ(a->counts.hidden, before.hidden + 1);
    EXPECT_EQ(a->counts.shown, before.shown + 1);
}

// The slide is still running when the show comes, so the show only refreshes the contents. Nothing
// stops the slide, and at its end the view is hidden and there is no current view.
TEST_F(ViewManagerTest, ChangeViewToTheCurrentViewWithAHideAnimationEndsHidden) {
    Boot(true);
    views->ChangeViewTo<PanelA>();
    world.Seconds(0.5);
    views->ChangeViewTo<PanelA>();
    EXPECT_TRUE(a->IsVisible());  // the show found it still visible
    EXPECT_EQ(a->counts.shown, 1);
    world.Seconds(0.5);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(views->currentView(), nullptr);
    EXPECT_TRUE(BackStack().empty());
}

TEST_F(ViewManagerTest, ChangeViewToAnUnknownTypeHidesTheCurrentViewAndShowsNothing) {
    Boot(false);
    views->ChangeViewTo<PanelA>();
    // The current view is hidden even though the name leads to no view.
    views->ChangeViewTo("NoSuchView");
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(views->currentView(), nullptr);
    views->HideLastVisibleView();  // an empty back stack: nothing happens
}

TEST_F(ViewManagerTest, OverlaysNeverEnterTheBackStackNorCountAsOpen) {
    Boot(true);
    hand->Show();
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_TRUE(BackStack().empty());
    EXPECT_FALSE(views->IsAnyViewActive());
    // The back button does not close the overlay: it opens the exit confirmation.
    Escape();
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_TRUE(exit->IsVisible());
    EXPECT_EQ(views->currentView(), exit);
}

// With an empty back stack the escape event opens the confirmation; with any view in the stack it
// closes the newest one. Each close needs its half second before the next step.
TEST_F(ViewManagerTest, TheBackButtonOpensAndClosesTheExitConfirmation) {
    Boot(true);
    Escape();
    EXPECT_TRUE(exit->IsVisible());
    EXPECT_EQ(BackStack(), std::vector<std::string>{"ExitGameView"});
    Escape();
    world.Seconds(0.5);
    EXPECT_FALSE(exit->IsVisible());
    EXPECT_TRUE(BackStack().empty());
    // With a panel open, the back button closes the panel and the game stays.
    views->ChangeViewTo<PanelB>();
    Escape();
    world.Seconds(0.5);
    EXPECT_FALSE(b->IsVisible());
    EXPECT_FALSE(exit->IsVisible());
    // No closes the confirmation; Yes quits.
    Escape();
    // The handlers are called directly, without a pointer. The quit request is set within the
    // call, so no frame is needed after Yes.
    exit->OnButtonNo();
    world.Seconds(0.5);
    EXPECT_FALSE(exit->IsVisible());
    EXPECT_FALSE(world.test.engine().quitRequested());
    Escape();
    exit->OnButtonYes();
    EXPECT_TRUE(world.test.engine().quitRequested());
}

TEST_F(ViewManagerTest, AViewWithoutACanvasShowsByActivatingItsObject) {
    // This is a second PanelA in the scene, so it is fetched by its path; `a` still points to the
    // one with a canvas.
    Boot(false, R"(, {"id": "bare", "name": "Bare", "components": [{"type": "PanelA"}]})");
    auto* bare = world.At(*root, "Root/Bare").GetComponent<PanelA>();
    EXPECT_FALSE(bare->IsVisible());
    EXPECT_FALSE(bare->gameObject().activeSelf());
    bare->Show();
    EXPECT_TRUE(bare->gameObject().activeInHierarchy());
    // The stack gives type names, which are the same for both panels. The one with a canvas was
    // not shown, so this entry is the bare one.
    EXPECT_EQ(BackStack().back(), "PanelA");
}

// Reduced motion: panels appear and leave at once instead of sliding, and decorative loops
// keep still; with it off the same show starts off screen.
TEST_F(ViewManagerTest, UnderReducedMotionViewsAppearAndLeaveAtOnceAndLoopsKeepStill) {
    Boot(
        true,
        R"(, {"name": "Badge", "components": [{"type": "ScaleTween", "punch": 0.2, "duration": 0.6}]})");
    auto& panel = *world.At(*root, "Root/PanelB/Panel").GetComponent<platform::ui::RectTransform>();
    const glm::vec2 rest(0.0f);  // where the panel is authored
    views->ChangeViewTo<PanelB>();
    // No frame has passed since the show, so this is where the slide begins, over 100 units left
    // of its resting place.
    EXPECT_LT(panel.anchoredPosition().x, rest.x - 100.0f) << "slides in from the left";
    b->Hide();
    world.Seconds(0.5);

    platform::Engine& engine = world.test.engine();
    engine.SetReducedMotion(true);
    views->ChangeViewTo<PanelB>();
    EXPECT_EQ(panel.anchoredPosition(), rest);
    b->Hide();
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(BackStack().empty());
    const platform::Transform& badge = world.At(*root, "Root/Badge").transform();
    // Thirty frames are one second, longer than the 0.6 seconds of one punch, so a loop that was
    // still running would be caught away from scale 1.
    for (int frame = 0; frame < 30; ++frame) {
        world.Frames(1);
        EXPECT_EQ(badge.localScale(), glm::vec3(1.0f)) << frame;
    }
}

// Follows one copy through the pool: handed out, returned, handed out again. The third request
// gets the first object back at its new position, so x is 4 and no longer 1.
TEST(PoolControllerTest, ACopyReturnedToThePoolIsReusedForTheSameTemplate) {
    testsupport::ViewTestWorld world;
    platform::GameObject& root =
        world.Build(R"({"name": "Pool", "components": [{"type": "PoolController"}],
      "children": [{"name": "Boat"}]})");
    world.Frames(1);
    auto* pool = root.GetComponent<Brimvale::Controllers::Project::PoolController>();
    ASSERT_EQ(pool->pool().size(), 1u);  // the ready copy placed under it
    platform::GameObject* ready = pool->CreateObject("Boat", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    // The copy handed out is still the pool's first child; it has not been moved elsewhere in the
    // scene.
    EXPECT_EQ(&root.transform().GetChild(0).gameObject(), ready);
    EXPECT_TRUE(pool->pool().empty());
    platform::GameObject* fresh = pool->CreateObject("Boat", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, ready);  // all in use: a new copy
    EXPECT_EQ(fresh->name(), "Boat");
    // Returning a copy switches it off but does not delete it, so the pointer stays valid.
    pool->DestroyObject(*ready);
    EXPECT_FALSE(ready->activeSelf());
    platform::GameObject* again = pool->CreateObject("Boat", {4, 5, 6}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, ready);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_FLOAT_EQ(again->transform().position().x, 4.0f);
}

}  // namespace
