// The offers' views drawn for real over a booted game, in English and German at 540 x 960: each
// frame is kept as a picture (build/bin/screens) and looked at where its header, its title and
// its main button should be.

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HiddenWindow.h"
#include "meta/SpecialBonusController.h"
#include "meta/SpecialBonusIcon.h"
#include "platform/desktop/UiOverlayPass.h"
#include "platform/display/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using nlohmann::json;
using testsupport::Pixel;

// Plays one long session through the offers' views and checks each drawn frame by counting pixels
// of an expected colour inside the rectangles of named elements. Commands go to the game as text
// and come back as JSON; Rect takes an element's place from the `ui` answer, Shoot draws the
// screen in both languages and hands each picture to a check, and Count does the counting.
// Rectangles are looked up before Shoot and serve for both languages. The game is stopped and
// started once on the same data folder, to have offline earnings to show.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kScale = 0.5f;  // window pixels per canvas unit

struct Box {
    float x, y, w, h;  // window pixels
};

// Blue must lead green by more than 40 and red must exceed green, which shuts out white and grey:
// (120, 60, 160) passes.
bool Purple(Pixel p) {
    return p.b > p.g + 40 && p.r > p.g;
}
// The green range keeps out red below it and yellow above it; the limit on blue keeps out white.
bool Orange(Pixel p) {
    return p.r > 200 && p.g > 110 && p.g < 190 && p.b < 90;
}
// Besides the two margins green needs a brightness of its own: (80, 200, 90) passes, (20, 120, 20)
// is too dark.
bool Green(Pixel p) {
    return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 40;
}
bool White(Pixel p) {
    return p.r > 230 && p.g > 230 && p.b > 230;
}

class OfferViewsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!window_.Open()) {
            GTEST_SKIP() << "no OpenGL 3.3 window here: " << window_.problem();
        }
        std::filesystem::create_directories(BRIMVALE_BIN_DIR "/screens");
        Start(5000);
    }
    void TearDown() override { Stop(); }

    // Both starts use the folder of data_, so the second game finds what the first one left there.
    // Only `boot` differs between them. The pass is built last, from the UiSystem of the game just
    // loaded, and has to be made anew with each game.
    void Start(double boot) {
        game_ = std::make_unique<testsupport::TestGame>(data_.Path(), 1.8e9, boot);
        game_->engine().Facility<platform::Screen>().SetSize(kWidth, kHeight);
        ASSERT_TRUE(game_->RunUntilLoaded());
        Run("tutorial complete all");
        game_->Seconds(1.5);
        pass_ = std::make_unique<platform::UiOverlayPass>(
            game_->engine().Facility<platform::ui::UiSystem>());
    }
    // The pass goes first, as it was built from the game's UiSystem. After a skipped SetUp both
    // pointers are null and the resets do nothing.
    void Stop() {
        pass_.reset();
        game_.reset();
    }
    // The command must answer in JSON, as parse throws on anything else.
    json Run(const std::string& command) { return json::parse(game_->Run(command)); }

    testsupport::WindowImage Draw() { return window_.DrawOverlay(*pass_); }
    // An element's rectangle on the window, from `ui`.
    Box Rect(const std::string& root, const std::string& id) {
        const json ui = Run("ui " + root);
        for (const json& element : ui["elements"]) {
            if (element["id"] == id) {
                // The rect is x, y, width and height in canvas units: [100, 200, 300, 80] becomes
                // the box {50, 100, 150, 40}.
                const auto& r = element["rect"];
                return {r[0].get<float>() * kScale, r[1].get<float>() * kScale,
                        r[2].get<float>() * kScale, r[3].get<float>() * kScale};
            }
        }
        // The failure is recorded but the test goes on; a count over the box returned here reads
        // just the corner pixel.
        ADD_FAILURE() << id << " is not shown";
        return {0, 0, 1, 1};
    }
    int Count(const testsupport::WindowImage& image, const Box& box,
              const std::function<bool(Pixel)>& is) const {
        int count = 0;
        // Both edges are cut to whole pixels and the far one is left out: y 10.5 with height 20
        // gives rows 10 to 29. The box has to lie within the image, since At does not check its
        // coordinates.
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
                count += is(image.At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // Draws the screen in both languages, keeps both pictures and hands each to `look`.
    void Shoot(const std::string& name,
               const std::function<void(const testsupport::WindowImage&)>& look) {
        for (const char* language : {"en", "de"}) {
            // Comparing with a std::string compares the text; two plain char pointers would
            // compare addresses.
            Run(std::string("locale ") + (language == std::string("en") ? "en-US" : "de-DE"));
            game_->Frames(1);
            const testsupport::WindowImage image = Draw();
            image.WritePng(std::string(BRIMVALE_BIN_DIR "/screens/") + name + "_" + language +
                           ".png");
            SCOPED_TRACE(name + " " + language);
            look(image);
        }
        // The rectangles for the next Shoot are looked up before it is called, so they are
        // measured in English.
        Run("locale en-US");
    }
    // A panel view: the purple header with its white title, and its main button's colour.
    void ShootPanel(const std::string& view, const std::string& button,
                    const std::function<bool(Pixel)>& buttonColour) {
        const Box header = Rect(view, view + "/Panel/Header");
        const Box title = Rect(view, view + "/Panel/Header/Title");
        const Box face = Rect(view, view + "/Panel/" + button + "/Face");
        Shoot(view, [&](const testsupport::WindowImage& image) {
            // A strip 20 pixels wide near the header's left end, clear of its top and bottom. A
            // header 60 high gives 20 x 20 = 400 pixels, of which more than 200 must be purple;
            // one of 50 or less could not pass.
            EXPECT_GT(Count(image, {header.x + 6, header.y + 20, 20, header.h - 40}, Purple), 200);
            EXPECT_GT(Count(image, title, White), 300);
            // A narrow strip at the face's left edge, to see the button's own colour beside its
            // label. A face 40 high gives 10 x 24 = 240 pixels.
            EXPECT_GT(Count(image, {face.x + 4, face.y + 8, 10, face.h - 16}, buttonColour), 150);
            EXPECT_GT(Count(image, face, White), 150) << "the button's label";
        });
    }

    testsupport::HiddenWindow window_{kWidth, kHeight};
    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
    std::unique_ptr<platform::UiOverlayPass> pass_;
};

TEST_F(OfferViewsWindowTest, EveryOfferViewIsDrawnWithItsHeaderTitleAndButtons) {
    // Earnings worth showing, then an hour away.
    Run("money add 50000");
    Run("buy Rakes");
    for (const char* section : {"Rakes", "Rakes", "Bricks", "Bricks", "Bricks"}) {
        Run(std::string("upgrade profit ") + section);
    }
    Run("diamonds add 40");
    game_->Seconds(10);
    // Read while the first game still exists; Stop destroys it.
    const double boot = game_->clocks().BootSeconds();
    Run("quit");
    Stop();
    // 3600 + 754 = 4354 seconds later, which is 1 hour, 12 minutes and 34 seconds.
    Start(boot + 3600 + 754);
    game_->Seconds(0.5);
    ShootPanel("OfflineView", "ButtonAdvert", Orange);
    Run("offline collect plain");
    game_->Seconds(0.5);

    Run("ads reward 0");
    Run("campaign watch");
    game_->Seconds(3);
    Run("campaign watch");
    game_->Seconds(3);
    ShootPanel("AdCampaignView", "Actions/ButtonWatch", Orange);
    // Four more after the two above make six watched adverts, and then the claim button should be
    // green.
    for (int advert = 2; advert < 6; ++advert) {
        Run("campaign watch");
        game_->Seconds(3);
    }
    const Box claim = Rect("AdCampaignView", "AdCampaignView/Panel/Actions/ButtonClaim/Face");
    Shoot("AdCampaignViewReady", [&](const testsupport::WindowImage& image) {
        EXPECT_GT(Count(image, {claim.x + 4, claim.y + 8, 10, claim.h - 16}, Green), 150);
    });
    Run("campaign claim");
    game_->Seconds(0.5);
    Run("campaign show");
    game_->Seconds(0.6);
    // The check is empty: these two pictures are only kept to be looked at.
    Shoot("AdCampaignViewClaimed", [](const testsupport::WindowImage&) {});
    Run("campaign close");
    game_->Seconds(0.5);

    for (const char* type : {"Meteor", "Vip", "FastProgress", "InstantEntrance"}) {
        // The answer names the view that was opened, and the element ids in ShootPanel are built
        // from that name.
        const std::string view = Run(std::string("bonus show ") + type)["view"];
        game_->Seconds(0.6);
        ShootPanel(view, "ButtonAccept", Orange);
        Run(std::string("bonus close ") + type);
        game_->Seconds(0.5);
    }

    // The house advert's card, counting down and then offering its close button.
    Run("ads reward 3");
    game_->Seconds(0.5);
    Run("bonus show FastProgress");
    game_->Seconds(0.6);
    Run("press FastProgressView/Panel/ButtonAccept");
    game_->Seconds(0.5);
    const Box title = Rect("HouseAdvertView", "HouseAdvertView/Title");
    Shoot("HouseAdvertView", [&](const testsupport::WindowImage& image) {
        const Pixel corner = image.At(8, 8);
        EXPECT_LT(corner.g, 40) << "it covers the whole screen";
        // A warm yellow; the limit on blue keeps white pixels from counting as the title.
        EXPECT_GT(Count(image, title, [](Pixel p) { return p.r > 230 && p.g > 180 && p.b < 140; }),
                  200);
    });
    game_->Seconds(3);
    const Box close = Rect("HouseAdvertView", "HouseAdvertView/ButtonClose/Face");
    Shoot("HouseAdvertViewClose", [&](const testsupport::WindowImage& image) {
        EXPECT_GT(Count(image, {close.x + 4, close.y + 8, 10, close.h - 16}, Green), 150);
    });
    Run("press HouseAdvertView/ButtonClose");
    game_->Seconds(1);

    // The column with two offers and the dragon's button, nothing open over it.
    auto& bonuses = *Brimvale::Controllers::SpecialBonusController::Instance();
    for (Brimvale::Controllers::SpecialBonusIcon* icon : bonuses.specialIcons()) {
        const auto type = icon->Type();
        // Zero brings Vip and Meteor up at once, while 1e6 puts the other offers far beyond the
        // wait below, so the column holds just two.
        icon->SetTimeToShow(type == Brimvale::SpecialBonusType::Vip ||
                                    type == Brimvale::SpecialBonusType::Meteor
                                ? 0.0f
                                : 1e6f);
    }
    game_->Seconds(3.2);  // two ticks for the icons, one more for the dragon's button
    const Box meteor = Rect("RightView", "RightView/Column/MeteorButton/Face");
    const Box dragon = Rect("RightView", "RightView/Column/DragonButton/Face");
    Shoot("RightView", [&](const testsupport::WindowImage& image) {
        // A patch of 8 x 10 = 80 pixels at the button's left edge, centred on its height; more
        // than half must be orange.
        EXPECT_GT(Count(image, {meteor.x + 6, meteor.y + meteor.h / 2 - 5, 8, 10}, Orange), 40);
        EXPECT_GT(Count(image, dragon, [](Pixel p) { return p.r > 180 && p.g < 90; }), 200)
            << "the red dragon";
    });
}

}  // namespace
