/*
 * Sends pointer events and hit tests through a headless interface built from JSON and checks which
 * element answers, whether the interface takes the event, and which controls fire. The fixture
 * builds one shared tree, and its click listeners append paths to a single list, so a test reads
 * both who fired and in what order. Presses run Down, then Move, then Up. Positions are in screen
 * units with y growing downwards, which is why dragging a list upwards makes its offset negative.
 * The free-standing tests build smaller trees of their own for press queries, a canvas placed in
 * the world, and a toggle.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include "agents/RaycastUtil.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestWorld.h"

namespace {

// What a click sound does: hears the clicks of the control beside it.
class ClickRecorder final : public platform::Component, public platform::ui::IClickHandler {
public:
    // `clicks` must point at a list before the first click reaches the control beside this
    // component. Sharing the fixture's list puts this entry in one sequence with the button
    // listeners.
    void OnClick() override { clicks->push_back("heard"); }
    std::vector<std::string>* clicks = nullptr;
};

using platform::PointerEvent;
using platform::PointerPhase;
using testsupport::UiTestWorld;

// Two screens of buttons: a panel at the back, a dialog over it whose group may let the pointer
// through, and a scroll view whose list runs past its clip.
constexpr const char* kTree = R"({
  "name": "Root", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "sizeDelta": [1080, 800]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Dialog", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [100, 100], "sizeDelta": [400, 400]}, {"type": "CanvasGroup"}],
     "children": [
       {"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "CanvasGroup"}],
        "children": [
          {"name": "Ok", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}],
           "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "sizeDelta": [0, 0]}, {"type": "Text", "text": "OK"}]}]}]}]},
    {"name": "Scroll", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [0, 1000], "sizeDelta": [600, 300]}, {"type": "Image"}, {"type": "RectMask"},
        {"type": "ScrollRect", "content": "list"}],
     "children": [
       {"id": "list", "name": "List", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
          "pivot": [0.5, 0], "sizeDelta": [0, 900]}],
        "children": [
          {"name": "Item0", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
             "sizeDelta": [0, 200]}, {"type": "Image"}, {"type": "Button"}]},
          {"name": "Item4", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
             "anchoredPosition": [0, 700], "sizeDelta": [0, 200]}, {"type": "Image"}, {"type": "Button"}]}]}]}
  ]})";

// Screen areas of the tree, worked out from anchors and offsets: Back covers x 0 to 1080 and y 0
// to 800, Dialog 100 to 500 both ways, Ok x 100 to 300 and y 100 to 200. Scroll covers x 0 to 600
// and y 1000 to 1300, while its list is 900 tall and runs on to 1900. The positions in the tests
// are picked from these ranges, so moving an element means checking them again.
class UiPointerTest : public ::testing::Test {
protected:
    UiPointerTest() {
        world.Build(kTree);
        for (const char* name : {"Root/Back", "Root/Dialog/Inner/Ok", "Root/Scroll/List/Item0",
                                 "Root/Scroll/List/Item4"}) {
            // The lambda copies the `name` pointer, not the characters. That holds because the
            // names are string literals, which live as long as the program.
            world.Get<platform::ui::Button>(name).onClick().AddListener(
                [this, name] { clicks.push_back(name); });
        }
        world.Frame();
    }
    // Gives the path of the hit element from the root down, or an empty string when nothing is
    // hit, so a miss compares as plainly as a hit.
    std::string HitName(glm::vec2 at) {
        const auto hit = world.ui().HitTest(at);
        return hit ? platform::ui::PathOf(*hit->object, world.At("Root")) : "";
    }
    // The result tells whether the interface took the event; false leaves it to the world behind.
    // The time matters to tests that run a drag over several moves, while plain clicks leave it at
    // 0.
    bool Send(PointerPhase phase, glm::vec2 at, double time = 0) {
        return world.ui().pointer().OnPointer(PointerEvent{1, phase, at, time});
    }

    UiTestWorld world;
    std::vector<std::string> clicks;
};

TEST_F(UiPointerTest, HitTestsFollowGroupsAndClips) {
    EXPECT_EQ(HitName({150, 150}), "Root/Dialog/Inner/Ok");  // texts let the pointer through
    EXPECT_EQ(HitName({450, 450}), "Root/Back");             // inside the dialog, but no graphic
    // x 700 is right of the scroll view's edge at 600, and y 1100 is below the back panel's edge
    // at 800.
    EXPECT_EQ(HitName({700, 1100}), "");
    // Item0 starts at the list's top, so it fills y 1000 to 1200, wholly inside the view.
    EXPECT_EQ(HitName({100, 1100}), "Root/Scroll/List/Item0");
    // Item4 lies below the viewport's clip: the press lands on nothing of the list.
    EXPECT_EQ(HitName({100, 1750}), "");
    // A group that does not block lets the pointer reach what lies below, however deep.
    world.Get<platform::ui::CanvasGroup>("Root/Dialog").SetBlocksRaycasts(false);
    // Inner has a CanvasGroup of its own that was not changed, yet Ok is passed over: the setting
    // of the outer group reaches through the inner one.
    EXPECT_EQ(HitName({150, 150}), "Root/Back");
    // A switched-off pointer tester takes the whole canvas out of hit tests.
    world.Get<platform::ui::CanvasGroup>("Root/Dialog").SetBlocksRaycasts(true);
    world.At("Root").GetComponent<platform::ui::GraphicRaycaster>()->SetEnabled(false);
    // Blocking is back on, and both Ok and Back lie under this point, so an empty answer can only
    // come from the raycaster being off.
    EXPECT_EQ(HitName({150, 150}), "");
    EXPECT_FALSE(world.ui().pointer().IsOver({150, 150}));
}

TEST_F(UiPointerTest, AClickFiresOnReleaseInsideOnly) {
    EXPECT_TRUE(Send(PointerPhase::Down, {150, 150}));
    // The pressed state is set by the Down event itself; no frame has to run in between.
    EXPECT_TRUE(world.Get<platform::ui::Button>("Root/Dialog/Inner/Ok").pressed());
    EXPECT_TRUE(Send(PointerPhase::Up, {160, 160}));
    // Pressed on OK, released on the back panel: nothing fires.
    EXPECT_TRUE(Send(PointerPhase::Down, {150, 150}));
    // The interface took the press, so it takes the release as well, even though the pointer is
    // now over another control.
    EXPECT_TRUE(Send(PointerPhase::Up, {700, 700}));
    // A press on nothing is not the interface's: the world gets it.
    EXPECT_FALSE(Send(PointerPhase::Down, {900, 1100}));
    // A release follows its press: since the Down was left to the world, the Up is too.
    EXPECT_FALSE(Send(PointerPhase::Up, {900, 1100}));
    // One entry for three gestures. It also shows that Back's button does not fire on a release
    // that was pressed elsewhere.
    EXPECT_EQ(clicks, std::vector<std::string>{"Root/Dialog/Inner/Ok"});
}

TEST_F(UiPointerTest, NotInteractableGroupsAndButtonsTakeThePressButNeverFire) {
    // Interactable and blocking are separate settings. With only the first one off, the group
    // still stops the pointer, so the press is taken but leads to no click.
    world.Get<platform::ui::CanvasGroup>("Root/Dialog/Inner").SetInteractable(false);
    EXPECT_TRUE(Send(PointerPhase::Down, {150, 150}));  // still blocks the world
    EXPECT_TRUE(Send(PointerPhase::Up, {150, 150}));
    // The group is switched back on first, so in the second half the button's own setting is the
    // one thing left to stop the click.
    world.Get<platform::ui::CanvasGroup>("Root/Dialog/Inner").SetInteractable(true);
    world.Get<platform::ui::Button>("Root/Dialog/Inner/Ok").SetInteractable(false);
    Send(PointerPhase::Down, {150, 150});
    Send(PointerPhase::Up, {150, 150});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointerTest, ADragInAScrollViewLetsTheButtonGoAndScrollsWithInertiaAndSpringsBack) {
    auto& scroll = world.Get<platform::ui::ScrollRect>("Root/Scroll");
    auto& list = world.Get<platform::ui::RectTransform>("Root/Scroll/List");
    Send(PointerPhase::Down, {100, 1150}, 0.0);
    EXPECT_TRUE(world.Get<platform::ui::Button>("Root/Scroll/List/Item0").pressed());
    // 10 units from the press point is still within what counts as holding still; the next move,
    // 100 units away, is past it.
    Send(PointerPhase::Move, {100, 1140}, 0.02);
    EXPECT_FALSE(scroll.dragging());  // a finger's wobble is still a press
    Send(PointerPhase::Move, {100, 1050}, 0.05);
    EXPECT_TRUE(scroll.dragging());
    // Once the drag starts, the button is let go. That is what keeps the later release from
    // counting as a click on Item0.
    EXPECT_FALSE(world.Get<platform::ui::Button>("Root/Scroll/List/Item0").pressed());
    // y 850 is above the view's top edge at 1000: the list goes on following a finger that has
    // left the view.
    Send(PointerPhase::Move, {100, 850}, 0.1);
    // The release repeats the place and time of the last move, so the speed the list carries on
    // with has to come from the moves before it.
    Send(PointerPhase::Up, {100, 850}, 0.1);
    EXPECT_TRUE(clicks.empty());
    // The offset is the whole way from the press, 850 - 1150 = -300, including the first 10 units
    // that did not yet count as a drag.
    EXPECT_NEAR(list.anchoredPosition().y, -300.0f, 0.01f);
    // Let go while moving: the list carries on upwards, slowing down, never past its end.
    world.Frame();
    EXPECT_LT(list.anchoredPosition().y, -300.0f);
    for (int i = 0; i < 120; ++i) {
        world.Frame();
    }
    EXPECT_NEAR(list.anchoredPosition().y, -600.0f, 0.5f);  // 900 of content in a 300 view
    // Compared exactly: the list has to come to rest at its end, not creep on at some tiny speed.
    EXPECT_EQ(scroll.velocity(), glm::vec2(0.0f));
    // Dragged past the top, it springs back to the start.
    Send(PointerPhase::Down, {100, 1100}, 5.0);
    Send(PointerPhase::Move, {100, 1600}, 5.1);
    Send(PointerPhase::Move, {100, 1900}, 5.2);
    Send(PointerPhase::Up, {100, 1900}, 5.2);
    // From -600, a drag of 1900 - 1100 = 800 units would end at 200 if the list followed the
    // finger fully. The check asks only for a place past the start, so it holds with or without
    // resistance at the edge.
    EXPECT_GT(list.anchoredPosition().y, 0.0f);
    for (int i = 0; i < 60; ++i) {
        world.Frame();
    }
    EXPECT_NEAR(list.anchoredPosition().y, 0.0f, 0.5f);
}

// Walks through the reasons a press can fail, changing one thing at a time. Go and Cover share the
// same centre, and Cover is the later sibling, so it lies on top exactly where Go would be
// pressed. The root has no GraphicRaycaster, and a press can still land: a canvas without one
// takes part in hit tests.
TEST(UiQueryTest, APressSaysWhyItCannotLand) {
    UiTestWorld world;
    platform::GameObject& root =
        world.Build(R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [300, 150]}, {"type": "Image"}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [0, 0]}, {"type": "Text", "text": "Go"}]}]},
      {"name": "Cover", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "CanvasGroup"}]}]})");
    platform::ui::UiQuery query(world.ui());
    auto problem = [&] {
        glm::vec2 centre;
        return query.CanPress(world.At("Root/Go"), centre);
    };
    using platform::ui::PressProblem;
    EXPECT_EQ(problem(), PressProblem::Covered);
    world.Get<platform::ui::CanvasGroup>("Root/Cover").SetBlocksRaycasts(false);
    EXPECT_EQ(problem(), PressProblem::None);
    glm::vec2 centre;
    query.CanPress(world.At("Root/Go"), centre);
    // The centre of a 1080 by 1920 screen, where an element without anchors or offset ends up.
    EXPECT_EQ(centre, glm::vec2(540, 960));
    world.Get<platform::ui::Button>("Root/Go").SetInteractable(false);
    EXPECT_EQ(problem(), PressProblem::NotInteractable);
    // Asked about the label, the query answers for the button around it, since a press on the text
    // is meant for its button.
    EXPECT_EQ(query.CanPress(world.At("Root/Go/Label"), centre), PressProblem::NotInteractable);
    world.At("Root/Go").SetActive(false);
    EXPECT_EQ(problem(), PressProblem::Hidden);
    // The canvas goes off before Go comes back on, so the second Hidden is due to the canvas and
    // not to Go's own state.
    root.GetComponent<platform::ui::Canvas>()->SetEnabled(false);
    world.At("Root/Go").SetActive(true);
    EXPECT_EQ(problem(), PressProblem::Hidden);
    // Find goes by names alone: the label is found although its canvas is switched off. The first
    // part of the path must be the name of the given root, so "Other/Go" gives null.
    EXPECT_EQ(platform::ui::UiQuery::Find(root, "Root/Go/Label"), &world.At("Root/Go/Label"));
    EXPECT_EQ(platform::ui::UiQuery::Find(root, "Other/Go"), nullptr);
    EXPECT_EQ(platform::ui::UiQuery::Find(root, "Root/Gone"), nullptr);
}

TEST_F(UiPointerTest, TheWorldAsksWhetherThePointerIsOverTheInterface) {
    EXPECT_FALSE(RaycastUtil::IsInputOverUI());  // no pointer yet
    Send(PointerPhase::Down, {900, 1100});
    Send(PointerPhase::Up, {900, 1100});
    EXPECT_FALSE(RaycastUtil::IsInputOverUI());
    // There is no Up after this press, so the pointer is still down over Ok when the world asks.
    Send(PointerPhase::Down, {150, 150});
    EXPECT_TRUE(RaycastUtil::IsInputOverUI());
    const auto objects = RaycastUtil::GetEventSystemRaycastObjects({150, 150});
    // Sorted from front to back. The label's text lets the pointer through and the dialog has no
    // graphic, so neither is in the list.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], &world.At("Root/Dialog/Inner/Ok"));
    EXPECT_EQ(objects[1], &world.At("Root/Back"));
}

// The canvas is 200 by 100 units at 100 units to the metre, so 2 m by 1 m in the world. Points are
// taken from canvas to screen, hit-tested there, and taken back again.
TEST(UiWorldCanvasTest, AWorldCanvasIsHitWhereTheCameraSeesIt) {
    UiTestWorld world;
    // A counter 2 m wide above a spot 10 m in front of the camera, turned to face it.
    platform::GameObject& root = world.Build(R"({"name": "Counter", "position": [3, 2, 10],
      "components": [{"type": "Canvas", "renderMode": "WorldSpace", "size": [200, 100], "unitsPerMetre": 100, "faceCamera": true}],
      "children": [{"name": "Button", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
         "pivot": [0, 0], "sizeDelta": [0, 0]}, {"type": "Image"}, {"type": "Button"}]}]})");
    auto& canvas = *root.GetComponent<platform::ui::Canvas>();
    EXPECT_FALSE(
        world.ui().HitTest({540, 960}).has_value());  // no camera yet: not placed on screen
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const glm::mat4 projection =
        glm::perspective(glm::radians(60.0f), 1080.0f / 1920.0f, 0.1f, 100.0f);
    world.ui().SetCamera(view, projection);
    // The button is the canvas' left half: a point a quarter in from the left hits it.
    const auto onButton = world.ui().CanvasToScreen(canvas, {50, 50});
    // 150 of 200 units across is past the button's right edge at 100, on a part of the canvas that
    // has no graphic.
    const auto offButton = world.ui().CanvasToScreen(canvas, {150, 50});
    ASSERT_TRUE(onButton && offButton);
    const auto hit = world.ui().HitTest(*onButton);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &world.At("Counter/Button"));
    EXPECT_FALSE(world.ui().HitTest(*offButton).has_value());
    const auto back = world.ui().ScreenToCanvas(canvas, *onButton);
    ASSERT_TRUE(back.has_value());
    // The way there and back may be off by 0.05 units, which is half a millimetre at this scale.
    EXPECT_NEAR(back->x, 50.0f, 0.05f);
    EXPECT_NEAR(back->y, 50.0f, 0.05f);
}

TEST(UiToggleTest, AToggleFlipsOnEachClickAndShowsItsMarkWhileOn) {
    UiTestWorld world;
    world.Build(R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
      {"name": "Sound", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
         {"type": "Toggle", "graphic": "mark", "isOn": true}],
       "children": [{"id": "mark", "name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "check"}]}]}]})");
    world.Frame();
    auto& toggle = world.Get<platform::ui::Toggle>("Root/Sound");
    int changes = 0;
    // Added after the toggle was built with `isOn` true, so the count covers the two taps and not
    // the starting state.
    toggle.onValueChanged().AddListener([&changes] { ++changes; });
    auto& mark = world.Get<platform::ui::Image>("Root/Sound/Mark");
    EXPECT_TRUE(mark.enabled());
    platform::ui::UiQuery query(world.ui());
    query.Tap({540, 960});
    EXPECT_FALSE(toggle.isOn());
    // The mark follows within the tap itself; no frame runs between the tap and this check.
    EXPECT_FALSE(mark.enabled());
    query.Tap({540, 960});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(changes, 2);
}

TEST_F(UiPointerTest, ComponentsBesideAControlHearItsClicksFirstAndReducedMotionKeepsItsSize) {
    platform::GameObject& ok = world.At("Root/Dialog/Inner/Ok");
    auto& recorder = ok.AddComponent<ClickRecorder>();
    recorder.clicks = &clicks;
    Send(PointerPhase::Down, {150, 150});
    // The press shrinks the button to 0.92 of its size at once, before any frame.
    EXPECT_FLOAT_EQ(ok.transform().localScale().x, 0.92f);
    Send(PointerPhase::Up, {150, 150});
    // The listener was added in the fixture's constructor, long before the recorder, yet "heard"
    // comes first: the order is set by the kind of receiver, not by when it was added.
    EXPECT_EQ(clicks, (std::vector<std::string>{"heard", "Root/Dialog/Inner/Ok"}));
    for (int frame = 0; frame < 10; ++frame) {
        world.Frame();  // the punch back to full size is over
    }

    // A switched-off handler hears nothing; under reduced motion the press keeps the size.
    clicks.clear();
    recorder.SetEnabled(false);
    world.test.engine().SetReducedMotion(true);
    Send(PointerPhase::Down, {150, 150});
    EXPECT_FLOAT_EQ(ok.transform().localScale().x, 1.0f);
    Send(PointerPhase::Up, {150, 150});
    world.Frame();
    EXPECT_FLOAT_EQ(ok.transform().localScale().x, 1.0f);
    EXPECT_EQ(clicks, std::vector<std::string>{"Root/Dialog/Inner/Ok"});
}

}  // namespace
