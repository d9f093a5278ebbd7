// The interface drawn for real: views in a hidden window's framebuffer, read back and looked at
// where their panels, texts and buttons should be. Each drawing is also written as a PNG beside
// the tests (ui_<view>_<language>.png), to be looked at as a player would.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "core/GameLanguage.h"
#include "platform/desktop/UiOverlayPass.h"
#include "platform/display/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/ViewTestWorld.h"
#include "ui/views/CanvasController.h"
#include "ui/views/ExitGameView.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using testsupport::Pixel;
using testsupport::WindowImage;

// Whitish pixels of a rectangle in canvas units (halved: the window is half the reference size).
int WhitePixels(const WindowImage& image, float x, float y, float w, float h) {
    return image.WhitePixels(static_cast<int>(x / 2), static_cast<int>(y / 2),
                             static_cast<int>((x + w) / 2) - static_cast<int>(x / 2),
                             static_cast<int>((y + h) / 2) - static_cast<int>(y / 2));
}

TEST(UiWindowTest, TheExitConfirmationIsDrawnWithItsTextsInOneDrawCall) {
    testsupport::HiddenWindow window(kWidth, kHeight);
    if (!window.Open()) {
        GTEST_SKIP() << "no OpenGL 3.3 window here: " << window.problem();
    }
    testsupport::ViewTestWorld world;
    world.test.engine().Facility<platform::Screen>().SetSize(kWidth, kHeight);
    world.Build(
        R"({"name": "Controllers", "components": [{"type": "CanvasController"}, {"type": "FlowActionsController"}]})");
    world.Build(R"({"template": "ExitGameView"})");
    world.Frames(1);
    world.Seconds(0.5);
    auto* views = Brimvale::Controllers::Project::CanvasController::Instance();
    views->ChangeViewTo<Brimvale::UI::ExitGameView>();
    world.Seconds(0.6);

    platform::UiOverlayPass pass(world.test.engine().Facility<platform::ui::UiSystem>());
    auto draw = [&] { return window.DrawOverlay(pass); };
    const WindowImage english = draw();
    EXPECT_EQ(pass.drawCalls(), 1);
    english.WritePng(BRIMVALE_BIN_DIR "/ui_exit_en.png");

    // The panel's card (#FFF4E6) between the title and the buttons.
    const Pixel card = english.At(540 / 2, 1040 / 2);
    EXPECT_GT(card.r, 240);
    EXPECT_GT(card.g, 230);
    EXPECT_NEAR(card.b, 230, 12);
    // The scene around the panel is dimmed, not covered.
    const Pixel outside = english.At(20, 20);
    EXPECT_LT(outside.r, 40);
    EXPECT_GT(outside.g, 20);
    // White text on the purple header and on both buttons; the header's corners stay purple.
    EXPECT_GT(WhitePixels(english, 140, 680, 800, 130), 400);
    EXPECT_GT(WhitePixels(english, 160, 1180, 360, 130), 150);
    EXPECT_GT(WhitePixels(english, 560, 1180, 360, 130), 150);
    const Pixel header = english.At(130 / 2, 740 / 2);
    EXPECT_GT(header.b, header.g + 40);
    // The dark question text on the card.
    int dark = 0;
    for (int y = 880 / 2; y < 1140 / 2; ++y) {
        for (int x = 160 / 2; x < 920 / 2; ++x) {
            const Pixel p = english.At(x, y);
            dark += p.r < 120 && p.g < 100;
        }
    }
    EXPECT_GT(dark, 300);

    // In German the words change, and so do the title's pixels.
    ASSERT_TRUE(Brimvale::ApplyGameLanguage(world.test.engine(), "de"));
    const WindowImage german = draw();
    german.WritePng(BRIMVALE_BIN_DIR "/ui_exit_de.png");
    int changed = 0;
    for (int y = 680 / 2; y < 810 / 2; ++y) {
        for (int x = 140 / 2; x < 940 / 2; ++x) {
            const Pixel a = english.At(x, y), b = german.At(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) > 120;
        }
    }
    EXPECT_GT(changed, 200);
    EXPECT_GT(WhitePixels(german, 140, 680, 800, 130), 300);
    Brimvale::ApplyGameLanguage(world.test.engine(), "en");
}

// The screen rectangle (canvas units) of the element with that id in a `ui` answer.
std::array<float, 4> RectOf(const nlohmann::json& ui, const std::string& id) {
    for (const nlohmann::json& element : ui["elements"]) {
        if (element["id"] == id) {
            return element["rect"].get<std::array<float, 4>>();
        }
    }
    ADD_FAILURE() << "no element " << id;
    return {0, 0, 0, 0};
}

// The settings, the rating view and the game service's screens in a booted game, after a few
// purchases and a leaderboard report, in both languages: each panel is drawn with its white
// title on the header, and nothing of it overflows.
TEST(UiWindowTest, TheSettingsAndServiceViewsAreDrawnInBothLanguages) {
    testsupport::HiddenWindow window(kWidth, kHeight);
    if (!window.Open()) {
        GTEST_SKIP() << "no OpenGL 3.3 window here: " << window.problem();
    }
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    game.engine().Facility<platform::Screen>().SetSize(kWidth, kHeight);
    ASSERT_TRUE(game.RunUntilLoaded());
    for (const char* command : {"money add 1e9", "buy Rakes", "buy TomatoThrow"}) {
        game.Run(command);
    }
    game.Seconds(31);  // the leaderboard has had a report
    for (int level = 0; level < 4; ++level) {
        game.Run("upgrade profit Rakes");
    }
    game.Seconds(30);  // and a better one

    platform::UiOverlayPass pass(game.engine().Facility<platform::ui::UiSystem>());
    struct Shot {
        const char* open;
        const char* view;
        const char* file;
    };
    const Shot shots[] = {{"settings show", "SettingsView", "settings"},
                          {"achievements show", "AchievementsView", "achievements"},
                          {"leaderboard show", "LeaderboardView", "leaderboard"},
                          {"rate show", "RateGameView", "rate"}};
    // English as a new player has it; German with two switches off and reduced motion on;
    // English again at the largest text size.
    struct Setup {
        std::vector<const char*> commands;
        const char* suffix;
    };
    const Setup setups[] = {
        {{"settings set language en-US"}, "en"},
        {{"settings set language de-DE", "settings set sounds false",
          "settings set vibrations false", "settings set reducedMotion true"},
         "de"},
        {{"settings set language en-US", "settings set sounds true", "settings set vibrations true",
          "settings set reducedMotion false", "settings set textSize 150"},
         "en_150"},
    };
    for (const Setup& setup : setups) {
        for (const char* command : setup.commands) {
            game.Run(command);
        }
        for (const Shot& shot : shots) {
            game.Run(shot.open);
            game.Seconds(0.6);
            const WindowImage image = window.DrawOverlay(pass);
            const std::string file =
                std::string(BRIMVALE_BIN_DIR "/ui_") + shot.file + "_" + setup.suffix + ".png";
            image.WritePng(file);

            const nlohmann::json ui =
                nlohmann::json::parse(game.Run(std::string("ui ") + shot.view));
            const auto [x, y, w, h] = RectOf(ui, std::string(shot.view) + "/Panel/Header/Title");
            EXPECT_GT(WhitePixels(image, x, y, w, h), 300) << file;
            for (const nlohmann::json& element : ui["elements"]) {
                EXPECT_EQ(element["overflow"], false) << file << ": " << element.dump();
            }
            game.Run("back");
            game.Seconds(0.5);
        }
    }
}

}  // namespace
