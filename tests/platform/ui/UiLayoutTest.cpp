#include <gtest/gtest.h>

#include <string>

#include "platform/display/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestWorld.h"

namespace {

using platform::ui::Rect;
using testsupport::UiTestWorld;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// A top bar stretched across the top, a panel anchored at the bottom centre, a corner badge.
constexpr const char* kScreen = R"({
  "name": "Root", "components": [{"type": "Canvas", "matchWidthOrHeight": 0}],
  "children": [
    {"name": "TopBar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
       "pivot": [0.5, 0], "anchoredPosition": [0, 20], "sizeDelta": [-40, 160]}, {"type": "Image"}],
     "children": [
       {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
          "pivot": [1, 0.5], "anchoredPosition": [-10, 0], "sizeDelta": [60, 60]}]}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
       "pivot": [0.5, 1], "anchoredPosition": [0, -100], "sizeDelta": [900, 700]}, {"type": "Image"}]}
  ]})";

TEST(UiLayoutTest, AnchorsPlaceElementsAtEveryScreenSize) {
    struct Case {
        int width, height;
        float match;
        float scale;  // screen pixels per canvas unit
        Rect topBar, badge, panel;
    };
    const Case cases[] = {
        // The reference screen: canvas units are pixels.
        {1080, 1920, 0, 1.0f, {20, 20, 1040, 160}, {990, 70, 60, 60}, {90, 1120, 900, 700}},
        // Half size, matching width: the same layout at half scale.
        {540, 960, 0, 0.5f, {20, 20, 1040, 160}, {990, 70, 60, 60}, {90, 1120, 900, 700}},
        // A taller phone matching width: the canvas grows downwards, the panel stays at the bottom.
        {1080, 2400, 0, 1.0f, {20, 20, 1040, 160}, {990, 70, 60, 60}, {90, 1600, 900, 700}},
        // A tablet matching height: the canvas is wider than the reference.
        {1536,
         2048,
         1,
         2048.0f / 1920.0f,
         {20, 20, 1440 - 40, 160},
         {1440 - 90, 70, 60, 60},
         {270, 1120, 900, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UiTestWorld world;
        world.SetScreen(c.width, c.height);
        world.Build(kScreen).GetComponent<platform::ui::Canvas>()->SetMatchWidthOrHeight(c.match);
        ExpectRect(world.CanvasRect("Root/TopBar"), c.topBar);
        ExpectRect(world.CanvasRect("Root/TopBar/Badge"), c.badge);
        ExpectRect(world.CanvasRect("Root/Panel"), c.panel);
        EXPECT_NEAR(world.Get<platform::ui::Canvas>("Root").scaleFactor(), c.scale, 1e-4f);
    }
}

TEST(UiLayoutTest, ScreenResizeAndScalePunchAreSeenWithoutBeingTold) {
    UiTestWorld world;
    world.Build(kScreen);
    ExpectRect(world.CanvasRect("Root/Panel"), {90, 1120, 900, 700});
    world.SetScreen(1080, 2160);
    ExpectRect(world.CanvasRect("Root/Panel"), {90, 1360, 900, 700});
    // A tween scales the transform: the panel shrinks about its pivot (bottom centre).
    world.At("Root/Panel").transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(world.CanvasRect("Root/Panel"), {315, 1710, 450, 350});
}

TEST(UiLayoutTest, SafeAreaKeepsTheBottomOnTheScreenEdge) {
    UiTestWorld world;
    world.test.engine().Facility<platform::Screen>().SetSafeArea({90, 120, 30, 60});
    world.Build(R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
      {"name": "Safe", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [0, 0]}, {"type": "SafeArea"}]}]})");
    // A notch on the left: the area starts right of it, top inset below the status bar, the
    // bottom edge untouched although the screen reports a bottom inset.
    ExpectRect(world.CanvasRect("Root/Safe"), {90, 120, 1080 - 90 - 30, 1920 - 120});
}

TEST(UiLayoutTest, LayoutGroupsPlaceChildrenWithPaddingSpacingAndAlignment) {
    UiTestWorld world;
    world.Build(R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
      {"name": "Column", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 1000]},
         {"type": "VerticalLayoutGroup", "padding": [10, 20, 10, 20], "spacing": 8, "childAlignment": "UpperCenter",
          "childControlWidth": true},
         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
       "children": [
         {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}]},
         {"name": "Skipped", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [100, 500]}]},
         {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 70]}]},
         {"name": "Free", "components": [{"type": "RectTransform", "sizeDelta": [30, 30]},
            {"type": "LayoutElement", "ignoreLayout": true}]}]},
      {"name": "Row", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [500, 0], "sizeDelta": [500, 100]},
         {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleRight"}],
       "children": [
         {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}]},
         {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [50, 100]}]}]},
      {"name": "Grid", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [0, 1200], "sizeDelta": [700, 700]},
         {"type": "GridLayoutGroup", "cellSize": [200, 100], "spacingXY": [10, 20], "padding": [5, 5, 5, 5]}],
       "children": [{"name": "C0", "components": [{"type": "RectTransform"}]},
                    {"name": "C1", "components": [{"type": "RectTransform"}]},
                    {"name": "C2", "components": [{"type": "RectTransform"}]},
                    {"name": "C3", "components": [{"type": "RectTransform"}]}]}
    ]})");
    // The column sizes its children's width and fits its own height to them.
    ExpectRect(world.CanvasRect("Root/Column"), {0, 0, 400, 20 + 50 + 8 + 70 + 20});
    ExpectRect(world.CanvasRect("Root/Column/A"), {10, 20, 380, 50});
    ExpectRect(world.CanvasRect("Root/Column/B"), {10, 78, 380, 70});
    ExpectRect(world.CanvasRect("Root/Column/Free"), {185, 69, 30, 30});  // centred, unplaced
    // The row packs to the right and centres each child vertically.
    ExpectRect(world.CanvasRect("Root/Row/A"), {500 + 340, 30, 100, 40});
    ExpectRect(world.CanvasRect("Root/Row/B"), {500 + 450, 0, 50, 100});
    // Three 200-wide cells fit in 690 across; the fourth wraps to the next row.
    ExpectRect(world.CanvasRect("Root/Grid/C0"), {5, 1205, 200, 100});
    ExpectRect(world.CanvasRect("Root/Grid/C2"), {425, 1205, 200, 100});
    ExpectRect(world.CanvasRect("Root/Grid/C3"), {5, 1325, 200, 100});
}

// A label at the top left that takes the size its text needs.
std::string FittedLabel(const std::string& text) {
    return R"({"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10]},
      {"type": "Text", "text": ")" +
           text + R"(", "fontSize": 40, "wrap": false},
      {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"}]})";
}

TEST(UiLayoutTest, ContentSizeFitterGrowsWithItsText) {
    UiTestWorld world;
    world.Build(R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [)" +
                FittedLabel("Hello") + "]}");
    const Rect small = world.CanvasRect("Root/Label");
    world.Get<platform::ui::Text>("Root/Label").SetText("Hello, hello");
    const Rect large = world.CanvasRect("Root/Label");
    EXPECT_GT(small.width, 60.0f);
    EXPECT_GT(large.width, small.width * 2.0f);
    EXPECT_NEAR(large.height, small.height, 0.01f);
    EXPECT_FALSE(world.Get<platform::ui::Text>("Root/Label").overflow());
}

// The player's text size: fitted labels grow with it, best-fit texts grow up to what their
// rectangle holds and stay inside, and a canvas switched on later shows the scale at once.
TEST(UiLayoutTest, TheTextScaleGrowsEveryTextAndBestFitStaysInside) {
    UiTestWorld world;
    world.Build(R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [)" +
                FittedLabel("Sounds") + R"(,
      {"name": "Title", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [0, 200], "sizeDelta": [700, 90]},
         {"type": "Text", "text": "Einstellungen", "bestFit": true, "minSize": 28, "maxSize": 64}]}]})");
    world.Build(R"({"name": "Later", "components": [{"type": "Canvas"}], "children": [)" +
                FittedLabel("Sounds") + "]}");
    auto& later = world.Get<platform::ui::Canvas>("Later");
    later.SetEnabled(false);
    auto& title = world.Get<platform::ui::Text>("Root/Title");
    const Rect normal = world.CanvasRect("Root/Label");
    const float titleSize = title.shaped().fontSize;

    world.ui().SetTextScale(1.5f);
    const Rect scaled = world.CanvasRect("Root/Label");
    EXPECT_NEAR(scaled.width, normal.width * 1.5f, 2.0f);
    EXPECT_NEAR(scaled.height, normal.height * 1.5f, 1.0f);
    EXPECT_GT(title.shaped().fontSize, titleSize);
    EXPECT_LE(title.shaped().fontSize, 96.0f);
    EXPECT_FALSE(title.overflow());

    later.SetEnabled(true);
    EXPECT_NEAR(world.CanvasRect("Later/Label").width, scaled.width, 0.01f);
    world.ui().SetTextScale(1.0f);
    ExpectRect(world.CanvasRect("Root/Label"), normal);
    EXPECT_EQ(title.shaped().fontSize, titleSize);
}

}  // namespace
