// The HUD and the resorts panel drawn for real over a booted game at 540 x 960, in English and
// German: the top bar's counters, the rows of buttons and the panel's move button, green only
// when the next resort can be paid for. The pictures are kept beside the test programs.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HiddenWindow.h"
#include "core/GameLanguage.h"
#include "platform/desktop/UiOverlayPass.h"
#include "platform/display/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/hud/FlyingCurrencyView.h"
#include "ui/hud/ResortView.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::Controllers::Project::CanvasController;
using testsupport::Pixel;
using testsupport::WindowImage;

// Boots a game for each test, draws its interface into a hidden window's framebuffer and judges
// the picture by counting or sampling pixels at fixed window coordinates. The fixture opens the
// window, loads the game at the same size and builds the overlay pass from the game's UiSystem.
// The tests then drive the game by text commands and calls on its views, let game time pass and
// call Draw. The positions are plain pixels, so a change of layout or size needs new numbers in
// the tests.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Green must lead red by more than 60 and blue by more than 40, so a grey or white pixel fails
// however bright it is: (60, 180, 90) passes, (200, 200, 200) does not.
bool IsGreen(Pixel p) {
    return p.g > p.r + 60 && p.g > p.b + 40;
}

class HudWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window_.Open()) {
            GTEST_SKIP() << "no OpenGL 3.3 window here: " << window_.problem();
        }
        // GTEST_SKIP returns from SetUp, so no game is booted where the window cannot be opened.
        game_ = std::make_unique<testsupport::TestGame>(data_.Path());
        game_->engine().Facility<platform::Screen>().SetSize(kWidth, kHeight);
        ASSERT_TRUE(game_->RunUntilLoaded());
        game_->Seconds(1.5);
        game_->Run("tutorial complete all");
        game_->Frames(1);
        pass_ = std::make_unique<platform::UiOverlayPass>(
            game_->engine().Facility<platform::ui::UiSystem>());
    }
    // Runs after a skip too, when there is no game. The language loops end on German, so English
    // is put back here.
    void TearDown() override {
        if (game_ != nullptr) {
            Brimvale::ApplyGameLanguage(game_->engine(), "en");
        }
    }
    void Language(const char* language) {
        ASSERT_TRUE(Brimvale::ApplyGameLanguage(game_->engine(), language));
        game_->Frames(1);
    }
    WindowImage Draw(const std::string& name) {
        WindowImage image = window_.DrawOverlay(*pass_);
        image.WritePng(std::string(BRIMVALE_BIN_DIR) + "/" + name);
        return image;
    }

    // Members are destroyed in reverse order: the pass before the game whose UiSystem it was built
    // from, the window last.
    testsupport::HiddenWindow window_{kWidth, kHeight};
    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
    std::unique_ptr<platform::UiOverlayPass> pass_;
};

TEST_F(HudWindowTest, TheTopBarAndTheRowsAreDrawnInBothLanguages) {
    game_->Run("money add 1234567");
    game_->Run("diamonds add 42");
    game_->Seconds(0.5);
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        Language(language);
        const WindowImage hud = Draw(std::string("hud-") + language + "-540x960.png");
        EXPECT_GT(hud.WhitePixels(20, 25, 210, 40), 40) << "the money counter";
        EXPECT_GT(hud.WhitePixels(10, 880, 520, 40), 40) << "the bottom row's labels";
    }
}

TEST_F(HudWindowTest, CoinsAreDrawnOnTheirWayToTheCounter) {
    const WindowImage before = Draw("hud-before-flight-en-540x960.png");
    Brimvale::UI::FlyingCurrencyView::Instance()->AddMoneyWithTween(1000, 10);
    game_->Seconds(1.1);
    const WindowImage flying = Draw("hud-flying-coins-en-540x960.png");
    int changed = 0;
    for (int y = 100; y < 700; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Pixel a = before.At(x, y), b = flying.At(x, y);
            // The comparison adds 1 or 0. Changes of 80 in red and 50 in green make 130 and count;
            // 70 and 50 make 120 and do not. Blue is left out.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) > 120;
        }
    }
    EXPECT_GT(changed, 2000) << "the coins between the resort and the counter";
}

TEST_F(HudWindowTest, TheResortPanelsMoveButtonIsGreenOnlyWhenTheNextResortIsPaidFor) {
    auto& views = *CanvasController::Instance();
    views.ChangeViewTo<Brimvale::UI::ResortView>();
    game_->Seconds(0.6);
    const WindowImage poor = Draw("resort-view-poor-en-540x960.png");
    EXPECT_FALSE(IsGreen(poor.At(200, 765))) << "greyed while the price is not held";

    game_->Run("money add 1000000000");
    // The selection steps away and back once the money is added, before the point that was not
    // green is sampled again.
    views.GetView<Brimvale::UI::ResortView>()->SelectPrevious();
    views.GetView<Brimvale::UI::ResortView>()->SelectNext();
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        Language(language);
        const WindowImage rich = Draw(std::string("resort-view-") + language + "-540x960.png");
        EXPECT_TRUE(IsGreen(rich.At(200, 765)));
    }
}

}  // namespace
