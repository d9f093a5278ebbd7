// The upgrade panels, the build list, the statistics and the booster and epic upgrade views
// drawn for real over a booted game, in English and German at 540 x 960: each frame is kept as
// a picture (build/bin/screens) and looked at where its header and title should be.

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "HiddenWindow.h"
#include "core/EventsController.h"
#include "core/RaycastInputControllerEvent.h"
#include "platform/desktop/UiOverlayPass.h"
#include "platform/display/Screen.h"
#include "platform/ui/UiSystem.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/input/ClickableObjective.h"
#include "ui/views/CanvasController.h"

namespace {

using nlohmann::json;
using testsupport::Pixel;

// Opens one panel after another in a single booted game and checks that each is drawn with a
// purple header and white title pixels on it. The test opens a view by selecting a section,
// pressing a button, raising an input event or naming the view; Shoot then waits, draws it in
// English and German, keeps both pictures and counts pixels in its header. Close goes back before
// the next panel is opened. Shoot finds the header by the id `<view>/Panel/Header`, so a view
// added here needs an element with that id.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kScale = 0.5f;  // window pixels per canvas unit

bool Purple(Pixel p) {
    return p.b > p.g + 40 && p.r > p.g;
}
bool White(Pixel p) {
    return p.r > 230 && p.g > 230 && p.b > 230;
}

class PanelViewsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!window_.Open()) {
            GTEST_SKIP() << "no OpenGL 3.3 window here: " << window_.problem();
        }
        // Made before the first picture is written into it; a folder that already exists is no
        // error.
        std::filesystem::create_directories(BRIMVALE_BIN_DIR "/screens");
        game_ = std::make_unique<testsupport::TestGame>(data_.Path());
        game_->engine().Facility<platform::Screen>().SetSize(kWidth, kHeight);
        ASSERT_TRUE(game_->RunUntilLoaded());
        Run("tutorial complete all");
        game_->Seconds(1.5);
        pass_ = std::make_unique<platform::UiOverlayPass>(
            game_->engine().Facility<platform::ui::UiSystem>());
    }
    // The pass is dropped before the game whose UiSystem it was built from. After a skip both are
    // null and nothing happens.
    void TearDown() override {
        pass_.reset();
        game_.reset();
    }
    json Run(const std::string& command) { return json::parse(game_->Run(command)); }

    testsupport::WindowImage Draw() { return window_.DrawOverlay(*pass_); }
    // Counts the pixels that pass `is`, with both edges cut to whole pixels: x0 10.5 and w 20
    // cover columns 10 to 29. The rectangle has to lie within the image, since At does not check
    // its coordinates.
    int Count(const testsupport::WindowImage& image, float x0, float y0, float w, float h,
              bool (*is)(Pixel)) const {
        int count = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + h); ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + w); ++x) {
                count += is(image.At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // Draws the open view in both languages, keeps both pictures and looks at its header.
    void Shoot(const std::string& view, const std::string& name) {
        // Gives the view just opened time to come up before it is measured and drawn.
        game_->Seconds(0.7);
        for (const char* language : {"en", "de"}) {
            Run(std::string("locale ") + (language == std::string("en") ? "en-US" : "de-DE"));
            game_->Frames(2);
            // Asked again for each language, after the switch and two frames, so the rectangle
            // belongs to the picture drawn below.
            const json ui = Run("ui " + view);
            // Stays null unless an element has the header's id. The assertion below then leaves
            // Shoot before the rectangle is indexed.
            json header;
            for (const json& element : ui["elements"]) {
                if (element["id"] == view + "/Panel/Header") {
                    header = element["rect"];
                }
            }
            ASSERT_FALSE(header.is_null()) << view;
            const testsupport::WindowImage image = Draw();
            image.WritePng(std::string(BRIMVALE_BIN_DIR "/screens/") + name + "-" + language +
                           "-540x960.png");
            const float x = header[0].get<float>() * kScale;
            const float y = header[1].get<float>() * kScale;
            const float w = header[2].get<float>() * kScale;
            const float h = header[3].get<float>() * kScale;
            // A strip 20 pixels wide at the header's left end, without its top and bottom 20 rows.
            // A header 70 high gives 20 x 30 = 600 pixels; one of 50 or less could not reach the
            // count.
            EXPECT_GT(Count(image, x + 6, y + 20, 20, h - 40, Purple), 200) << name << language;
            EXPECT_GT(Count(image, x, y, w, h, White), 300) << name << language << " title";
        }
        Run("locale en-US");
    }
    // Selecting a section is what brings up its upgrade panel: the test calls Shoot straight
    // afterwards. The result of the name lookup is dereferenced unchecked, so `type` must be a
    // name that SectionTypeFromName knows.
    void Select(const char* type) {
        auto& registry = *Brimvale::Controllers::Gameplay::SectionsController::Instance();
        registry.ChangeCurrentSelectedSection(
            registry.GetSectionByType(*Brimvale::Data::SectionTypeFromName(type)));
    }
    void Close() {
        Run("back");
        game_->Seconds(0.7);
    }

    testsupport::HiddenWindow window_{kWidth, kHeight};
    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
    std::unique_ptr<platform::UiOverlayPass> pass_;
};

TEST_F(PanelViewsWindowTest, EveryPanelIsDrawnWithItsHeaderAndTitle) {
    Run("money add 5000");
    Run("diamonds add 40");
    Run("buy Rakes");
    Run("upgrade stands ParkEntrance");
    game_->Seconds(3);
    Select("Bricks");
    Shoot("UpgradeSectionUniversalView", "panel-attraction");
    Run("press UpgradeSectionUniversalView/Panel/Boosters/BoosterProfit");
    Shoot("BoosterView", "booster");
    // The booster view was opened from the section's panel, so it takes two steps back to leave
    // both.
    Close();
    Close();
    Select("ParkEntrance");
    Shoot("UpgradeSectionParkEntranceView", "panel-park-entrance");
    Close();
    Select("Lifts");
    Shoot("UpgradeSectionLiftsView", "panel-lifts");
    Close();
    // The event is raised directly, in place of a click on the spawner in the scene.
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::RaycastInputControllerEvent::DemonSpawnerClicked);
    Shoot("UpgradeDemonSpawnerView", "panel-demon-cave");
    Close();
    // This event carries the object that was clicked. The first ClickableObjective found stands
    // for it, so the loaded game must hold at least one.
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::RaycastInputControllerEvent::OtherClickableObjectiveClicked,
        game_->engine().FindObjectsByType<Brimvale::Components::ClickableObjective>().front());
    Shoot("BuildSectionView", "build-list");
    Run("press BuildSectionView/Panel/ButtonStatistics");
    Shoot("StatsView", "statistics");
    Close();
    // Opened by its name, with no button or event in between.
    Brimvale::Controllers::Project::CanvasController::Instance()->ChangeViewTo("EpicUpgradesView");
    Shoot("EpicUpgradesView", "epic-upgrades");
}

}  // namespace
