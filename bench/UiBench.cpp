// The interface's cost per frame on a typical screen: the top bar (money, diamonds, earnings
// per minute), an open upgrade panel (name, description, figures, three upgrade tracks with
// prices, a progress bar) and the bottom bar. Layout, text shaping and batching into the draw
// list, as the render step does them; the GPU's part is not measured here.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiDrawData.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestWorld.h"

namespace {

// The arguments are pasted in as JSON text, so each must be a valid array such as "[0, 1]". The
// result is one component object, ready to go first in a components list.
std::string Rect(const char* anchorMin, const char* anchorMax, const char* pivot,
                 const char* position, const char* size) {
    return std::string(R"({"type": "RectTransform", "anchorMin": )") + anchorMin +
           R"(, "anchorMax": )" + anchorMax + R"(, "pivot": )" + pivot +
           R"(, "anchoredPosition": )" + position + R"(, "sizeDelta": )" + size + "}";
}

// Name and text go between quotes without escaping, so a double quote or backslash in either would
// break the JSON. The size is both the normal and the largest font size, with best fit allowed to
// go down to 28, so it should not be below that.
std::string Label(const std::string& name, const std::string& text, int size,
                  const std::string& rect) {
    return R"({"name": ")" + name + R"(", "components": [)" + rect +
           R"(, {"type": "Text", "text": ")" + text + R"(", "fontSize": )" + std::to_string(size) +
           R"(, "bold": true, "alignment": "MiddleCenter", "bestFit": true, "minSize": 28, "maxSize": )" +
           std::to_string(size) + R"(, "shadowColor": "#00000080"}]})";
}

// Two images on top of each other: a dark base and a lighter Face that carries the caption. Face
// fills the width but is 14 units shorter and held to the top, so a strip of the base shows below
// it. On a button 140 high, Face takes 126.
std::string Button(const std::string& name, const std::string& caption, const std::string& rect) {
    return R"({"name": ")" + name + R"(", "components": [)" + rect +
           R"(, {"type": "Image", "sprite": "button", "imageType": "Sliced", "color": "#1E8C3A"}, {"type": "Button"}],
      "children": [{"name": "Face", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0],
        "sizeDelta": [0, -14]}, {"type": "Image", "sprite": "button", "imageType": "Sliced", "color": "#3CC65A"}],
       "children": [)" +
           Label("Label", caption, 44,
                 Rect("[0, 0]", "[1, 1]", "[0.5, 0.5]", "[0, 0]", "[-20, -10]")) +
           "]}]}";
}

// Y grows downwards in these rects, so anchors and pivot at y 0 hold the bar to the top edge. Its
// first label is the money amount, which BM_UiFrameMoneyTicks picks out by position.
std::string TopBar() {
    std::string bar =
        R"({"name": "TopBar", "components": [)" +
        Rect("[0, 0]", "[1, 0]", "[0.5, 0]", "[0, 0]", "[0, 170]") +
        R"(, {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": "#2B1B3ACC"},
      {"type": "HorizontalLayoutGroup", "padding": [30, 20, 30, 20], "spacing": 20, "childControlHeight": true}], "children": [)";
    const char* amounts[] = {"12.5K <sprite=0>", "340 <sprite=1>", "1.2K <sprite=0>/min"};
    for (int i = 0; i < 3; ++i) {
        bar += (i > 0 ? "," : "") +
               Label("Amount" + std::to_string(i), amounts[i], 56,
                     Rect("[0, 0]", "[0, 0]", "[0.5, 0.5]", "[0, 0]", "[320, 120]"));
    }
    // Closes the children array and the object that the opening text left open.
    return bar + "]}";
}

// Anchors and pivot at y 1 hold this bar to the bottom edge, 200 units high.
std::string BottomBar() {
    std::string bar =
        R"({"name": "BottomBar", "components": [)" +
        Rect("[0, 1]", "[1, 1]", "[0.5, 1]", "[0, 0]", "[0, 200]") +
        R"(, {"type": "HorizontalLayoutGroup", "padding": [20, 20, 20, 30], "spacing": 20, "childControlHeight": true,
      "childForceExpandWidth": true}], "children": [)";
    const char* buttons[] = {"Shop", "Quests", "Boosts", "Resorts"};
    for (int i = 0; i < 4; ++i) {
        bar += std::string(i > 0 ? "," : "") +
               Button(buttons[i], buttons[i],
                      Rect("[0, 0]", "[0, 0]", "[0.5, 0.5]", "[0, 0]", "[200, 150]"));
    }
    return bar + "]}";
}

// Stands 240 units above the bottom edge, which leaves 40 clear over the bottom bar. Most contents
// are placed by their distance from the panel's top: the header ends at 150, the level row runs
// from 310 to 380, the progress bar from 470 to 510 and the tracks from 540 to 1100 of the 1150
// available. A taller row means moving those below it.
std::string Panel() {
    std::string panel =
        R"({"name": "Panel", "components": [)" +
        Rect("[0.5, 1]", "[0.5, 1]", "[0.5, 1]", "[0, -240]", "[980, 1150]") +
        R"(], "children": [
      {"name": "Shadow", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [72, 72]},
        {"type": "Image", "sprite": "panel_shadow", "imageType": "Sliced", "raycastTarget": false}]},
      {"name": "Card", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": "#FFF4E6"}]},
      {"name": "Header", "components": [)" +
        Rect("[0, 0]", "[1, 0]", "[0.5, 0]", "[0, 0]", "[0, 150]") +
        R"(, {"type": "Image", "sprite": "header", "imageType": "Sliced", "color": "#F5A623"}], "children": [)" +
        Label("Name", "Brick Hauling", 64,
              Rect("[0, 0]", "[1, 1]", "[0.5, 0.5]", "[0, 0]", "[-200, -20]")) +
        R"(]},
      {"name": "Icon", "components": [)" +
        Rect("[0, 0]", "[0, 0]", "[0, 0]", "[40, 180]", "[200, 200]") +
        R"(, {"type": "Image", "sprite": "icon_bricks"}]},
      )" +
        Label("Description", "Sinners haul hot bricks from pile to pile, forever.", 36,
              Rect("[0, 0]", "[1, 0]", "[0, 0]", "[270, 180]", "[-310, 120]")) +
        "," +
        Label("Level", "Level 24", 44,
              Rect("[0, 0]", "[0, 0]", "[0, 0]", "[270, 310]", "[300, 70]")) +
        "," +
        Label("Profit", "1.25K <sprite=0>", 52,
              Rect("[0, 0]", "[0, 0]", "[0, 0]", "[600, 310]", "[340, 70]")) +
        "," +
        Label("Next", "Level 25 <sprite=0>x2", 36,
              Rect("[0, 0]", "[1, 0]", "[0.5, 0]", "[0, 400]", "[-80, 60]")) +
        R"(,
      {"name": "Bar", "components": [)" +
        Rect("[0, 0]", "[1, 0]", "[0.5, 0]", "[0, 470]", "[-80, 40]") +
        R"(, {"type": "Image", "sprite": "pill", "imageType": "Sliced", "color": "#3A2A4A40"}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "imageType": "Filled", "fillAmount": 0.6, "color": "#F5A623"}]}]},
      {"name": "Tracks", "components": [)" +
        Rect("[0, 0]", "[1, 0]", "[0.5, 0]", "[0, 540]", "[-60, 560]") +
        R"(, {"type": "VerticalLayoutGroup", "spacing": 20, "childControlWidth": true}], "children": [)";
    const char* tracks[] = {"Profit", "Stands", "Speed"};
    // Three rows of 170 with two gaps of 20 take 550 of the 560 units that Tracks has; a fourth
    // would not fit.
    for (int i = 0; i < 3; ++i) {
        // The separator has to be a std::string because a literal follows it, and two plain
        // literals cannot be added.
        panel += std::string(i > 0 ? "," : "") + R"({"name": ")" + tracks[i] +
                 R"(", "components": [{"type": "RectTransform", "sizeDelta": [0, 170]},
          {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": "#FFFFFF"}], "children": [)" +
                 Label("Title", tracks[i] + std::string(" <b>12</b>/50"), 40,
                       Rect("[0, 0.5]", "[0, 0.5]", "[0, 0.5]", "[30, 0]", "[420, 80]")) +
                 "," +
                 Button("UpgradeButton", "Upgrade<br>1.5K <sprite=0>",
                        Rect("[1, 0.5]", "[1, 0.5]", "[1, 0.5]", "[-20, 0]", "[360, 140]")) +
                 "]}";
    }
    // Closes Tracks first, then the panel itself.
    return panel + "]}]}";
}

// The HUD on one canvas, the open panel on its own above it, as views are.
class Screen {
public:
    // Builds the HUD before the panel, so that the HUD's labels are expected first in texts.
    // Drawing is switched on before the first Update, and that update does the initial layout and
    // shaping here, outside the timed loops.
    Screen() {
        world.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" +
                    TopBar() + "," + BottomBar() + "]}");
        world.Build(
            R"({"name": "UpgradeSectionUniversalView", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [
          {"name": "Dimmer", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#0B061266"}]}, )" +
            Panel() + "]}");
        world.ui().SetDrawing(true);
        world.ui().Update();
        for (platform::GameObject* root : world.roots) {
            for (auto* text : root->GetComponentsInChildren<platform::ui::Text>()) {
                texts.push_back(text);
            }
        }
    }
    // Describes the draw list left by the latest Update, so it is called after the loop. A quad is
    // four vertices; the JSON above declares 18 texts: 3 in the top bar, 4 in the bottom bar and
    // 11 in the panel.
    void Report(benchmark::State& state) {
        const platform::ui::UiDrawList& list = world.ui().drawList();
        state.counters["drawCalls"] = static_cast<double>(list.batches.size());
        state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
        state.counters["texts"] = static_cast<double>(texts.size());
    }

    testsupport::UiTestWorld world;
    // Borrowed pointers to components that live in world, valid only as long as it does.
    std::vector<platform::ui::Text*> texts;
};

// The floor for the two benchmarks below: what an update costs when no text was touched since the
// last one.
void BM_UiFrameNothingChanged(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.world.ui().Update();
        benchmark::DoNotOptimize(screen.world.ui().drawList().revision);
    }
    screen.Report(state);
}
BENCHMARK(BM_UiFrameNothingChanged)->Unit(benchmark::kMicrosecond);

// The usual busy frame: the money counter ticks up while coins land.
void BM_UiFrameMoneyTicks(benchmark::State& state) {
    Screen screen;
    // Relies on Amount0 being the first text found. Putting another label ahead of it in the HUD
    // would make that one tick instead, with no error.
    platform::ui::Text* money = screen.texts.front();
    int tick = 0;
    for (auto _ : state) {
        // Counts 12501, 12502 and so on, so the string is new in each frame. It keeps five digits
        // until tick 87500, when it reaches 100000 and the label gets one glyph more.
        money->SetText(std::to_string(12500 + ++tick) + " <sprite=0>");
        screen.world.ui().Update();
        benchmark::DoNotOptimize(screen.world.ui().drawList().revision);
    }
    screen.Report(state);
}
BENCHMARK(BM_UiFrameMoneyTicks)->Unit(benchmark::kMicrosecond);

// The worst case for text: each label on the screen gets a different string in each frame.
void BM_UiFrameEveryTextChanged(benchmark::State& state) {
    Screen screen;
    // Copies, because the loop overwrites the labels' own strings.
    std::vector<std::string> originals;
    for (const auto* text : screen.texts) {
        originals.push_back(text->text());
    }
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (size_t i = 0; i < screen.texts.size(); ++i) {
            // Odd ticks append " 7" and even ticks put the original back. Tick starts at 1, so the
            // first pass already changes the text, and building from the original keeps the labels
            // from growing.
            screen.texts[i]->SetText(originals[i] + (tick % 2 == 0 ? "" : " 7"));
        }
        screen.world.ui().Update();
        benchmark::DoNotOptimize(screen.world.ui().drawList().revision);
    }
    screen.Report(state);
}
BENCHMARK(BM_UiFrameEveryTextChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
