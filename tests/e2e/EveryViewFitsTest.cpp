// Every view of the game, whoever made it, keeps each text inside its rectangle in English and
// German on a large and a small portrait screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/Culture.h"
#include "platform/display/Screen.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/panels/SectionPanelView.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Controllers::Project::CanvasController;
using nlohmann::json;

TEST(EveryViewFits, NoTextOverflowsInAnyViewInEitherLanguageOnEitherScreen) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Seconds(1.5);
    // Bought sections give the upgrade panels something to show.
    for (const char* command :
         {"tutorial complete all", "money add 1e9", "buy Rakes", "buy Lifts"}) {
        game.Run(command);
    }
    game.Seconds(2);
    SectionsController& registry = *SectionsController::Instance();
    const auto views = CanvasController::Instance()->GetAllBaseViews();
    // Keeps the test from passing on an empty or very short list of views.
    ASSERT_GT(views.size(), 15u);
    // Both sizes have the same 9:16 shape, the second at half the width and height.
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        game.engine().Facility<platform::Screen>().SetSize(width, height);
        for (const char* language : {"en-US", "de-DE"}) {
            game.Run(std::string("settings set language ") + language);
            for (Brimvale::UI::BaseView* view : views) {
                // A section panel shows the section it was opened for.
                if (auto* panel = dynamic_cast<Brimvale::UI::SectionPanelView*>(view)) {
                    // The section must be set before Show. Most panels take the first section and
                    // stop; UpgradeSectionUniversalView goes on until it holds a bought one.
                    for (Brimvale::Components::SectionBase* section : registry.Sections()) {
                        panel->presenter().SetSection(section);
                        if (view->TypeName() != "UpgradeSectionUniversalView" ||
                            section->IsBought()) {
                            break;
                        }
                    }
                }
                view->Show();
                // Lets the shown view update for some frames before its elements are measured.
                game.Frames(20);
                const json ui = json::parse(game.Run("ui " + view->TypeName()));
                // An answer without elements is accepted only if the view is not visible; the loop
                // below then has nothing to check.
                EXPECT_TRUE(ui.contains("elements") || !view->IsVisible())
                    << view->TypeName() << ": " << ui.dump();
                for (const json& element : ui.value("elements", json::array())) {
                    EXPECT_EQ(element["overflow"], false)
                        << width << "x" << height << " " << language << " " << element["id"] << " "
                        << element["text"];
                }
                view->Hide(false);
            }
        }
    }
    // The last pass leaves German active, and the culture is shared state that would carry over
    // into later tests in this process.
    Brimvale::Culture::ResetCurrent();
}

}  // namespace
