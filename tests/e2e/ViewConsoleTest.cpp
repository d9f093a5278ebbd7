/*
 * Sends console commands to a headless game and checks the JSON that comes back. The fixture tests
 * keep one loaded game in the test process: Ask runs a command and parses its answer, and Element
 * picks one UI element out of a "ui" answer by its id. The plain tests hand RunHeadless a whole
 * command script and look at its answers and exit code, and one starts a second run on the same
 * data directory to see what was saved. After opening or closing a view, the tests let game time
 * pass before they read its elements or expect it gone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lab/GameHost.h"
#include "platform/time/Engine.h"
#include "support/Headless.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using nlohmann::json;

// An answer that is not valid JSON makes parse throw, which fails the test, so callers need no
// check of their own.
json Ask(testsupport::TestGame& game, const std::string& command) {
    return json::parse(game.Run(command));
}

// The element of `ui`'s answer with that id, or null.
json Element(const json& ui, const std::string& id) {
    // The answer must hold "elements": operator[] on a const json does not add a missing key. Pass
    // a successful "ui" answer, not an error.
    for (const json& element : ui["elements"]) {
        if (element["id"] == id) {
            return element;
        }
    }
    return nullptr;
}

class ViewConsoleTest : public ::testing::Test {
protected:
    ViewConsoleTest() : game(data.Path()) {
        EXPECT_TRUE(game.RunUntilLoaded());
        game.Seconds(1.5);  // the fade into the game is over
    }
    // Declared before the game because members are built in order and destroyed in reverse: the
    // directory exists when the game starts and outlives it.
    testsupport::TempDir data;
    testsupport::TestGame game;
};

TEST_F(ViewConsoleTest,
       TheExitConfirmationOpensWithBackShowsItsTextsInBothLanguagesAndClosesWithItsButton) {
    EXPECT_EQ(Ask(game, "views"), json::parse(R"({"visible": [], "current": null})"));
    EXPECT_EQ(Ask(game, "back"), json::parse(R"({"back": true})"));
    EXPECT_EQ(Ask(game, "views"),
              json::parse(R"({"visible": ["ExitGameView"], "current": "ExitGameView"})"));
    game.Seconds(0.5);

    const json english = Ask(game, "ui ExitGameView");
    const json title = Element(english, "ExitGameView/Panel/Header/Title");
    // Element gives null for an unknown id, so stop here and print the whole answer instead of
    // failing on each field below.
    ASSERT_FALSE(title.is_null()) << english.dump();
    EXPECT_EQ(title["type"], "Text");
    EXPECT_EQ(title["text"], "Leaving already?");
    EXPECT_EQ(title["overflow"], false);
    const json stay = Element(english, "ExitGameView/Panel/ButtonNo");
    EXPECT_EQ(stay["type"], "Button");
    EXPECT_EQ(stay["text"], "Stay");
    EXPECT_EQ(stay["interactable"], true);
    // Rectangles in canvas units from the top left: the buttons sit in the lower half.
    EXPECT_EQ(stay["rect"], json::parse("[560, 1170, 360, 150]"));

    EXPECT_EQ(Ask(game, "locale de-DE")["locale"], "de-DE");
    const json german = Ask(game, "ui ExitGameView");
    EXPECT_EQ(Element(german, "ExitGameView/Panel/Header/Title")["text"], "Schon gehen?");
    EXPECT_EQ(Element(german, "ExitGameView/Panel/ButtonNo")["text"], "Bleiben");
    EXPECT_EQ(Element(german, "ExitGameView/Panel/ButtonYes")["text"], "Beenden");
    // Text length changes with the language, so the overflow check runs over the whole German
    // view, not just the title.
    for (const json& element : german["elements"]) {
        EXPECT_EQ(element["overflow"], false) << element.dump();
    }
    // An equal count shows that the switch replaced texts in the open view without adding or
    // dropping elements.
    EXPECT_EQ(german["elements"].size(), english["elements"].size());

    EXPECT_EQ(Ask(game, "press ExitGameView/Panel/ButtonNo"),
              json::parse(R"({"pressed": "ExitGameView/Panel/ButtonNo"})"));
    game.Seconds(0.5);
    EXPECT_EQ(Ask(game, "views"), json::parse(R"({"visible": [], "current": null})"));
    // Staying must close the view without asking the engine to quit.
    EXPECT_FALSE(game.engine().quitRequested());
}

TEST_F(ViewConsoleTest, PressAndUiNameWhyTheyCannotAct) {
    struct Case {
        const char* command;
        const char* error;
    };
    // These run with no view open. A button of the closed view is reported as "hidden" while an
    // unknown id is "not found", so the two errors must stay distinct.
    const Case hidden[] = {
        {"press ExitGameView/Panel/ButtonNo",
         "cannot press \"ExitGameView/Panel/ButtonNo\": hidden"},
        {"press ExitGameView/Panel/NoSuchButton",
         "cannot press \"ExitGameView/Panel/NoSuchButton\": not found"},
        {"press Nowhere", "cannot press \"Nowhere\": not found"},
        {"ui NoSuchView", "no view of type \"NoSuchView\""},
        {"ui ExitGameView", "the view \"ExitGameView\" is not visible"},
        {"press", "usage: press <element id>"},
    };
    for (const Case& c : hidden) {
        EXPECT_EQ(Ask(game, c.command)["error"], c.error) << c.command;
    }
    Ask(game, "back");
    game.Seconds(0.5);
    // The title is found and visible here, which leaves the third reason: a text is no target for
    // a press.
    EXPECT_EQ(Ask(game, "press ExitGameView/Panel/Header/Title")["error"],
              "cannot press \"ExitGameView/Panel/Header/Title\": not interactable");
    // The back button closes the confirmation again.
    Ask(game, "back");
    game.Seconds(0.5);
    EXPECT_EQ(Ask(game, "views")["visible"], json::array());
}

TEST(ViewConsole, YesSavesAndEndsTheHeadlessGame) {
    testsupport::TempDir data;
    // Six commands but five answers: the press ends the game, so "state" is never answered. The
    // press is the fifth command, hence index 4 below.
    auto run = testsupport::RunHeadless({"--data-dir", data.String()},
                                        "frames 150\nmoney add 77\nback\nframes 15\n"
                                        "press ExitGameView/Panel/ButtonYes\nstate\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 5u) << "the game ends after the press";
    EXPECT_EQ(run.answers[4]["pressed"], "ExitGameView/Panel/ButtonYes");
    // The second run gets no money command, so the 77 it reports must come from the save left by
    // the first run.
    auto again = testsupport::RunHeadless({"--data-dir", data.String()}, "frames 150\nstate\n");
    ASSERT_GE(again.answers.size(), 2u);
    EXPECT_EQ(again.answers[1]["money"], 77.0);
}

TEST(ViewConsole, TheSafeAreaOptionTakesFourPixelInsets) {
    EXPECT_EQ(Brimvale::ParseSafeArea("90,120,0,34"), (std::array<float, 4>{90, 120, 0, 34}));
    // In order: empty, too few, too many, an empty field, no numbers, a negative inset, a value
    // too large for a float, and a trailing space.
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "1,,3,4", "a,b,c,d", "-1,0,0,0", "1e999,0,0,0", "1,2,3,4 "}) {
        EXPECT_FALSE(Brimvale::ParseSafeArea(bad).has_value()) << bad;
    }
    testsupport::TempDir data;
    auto refused =
        testsupport::RunHeadless({"--data-dir", data.String(), "--safe-area", "1,2"}, "state\n");
    EXPECT_EQ(refused.exitCode, 2);
}

}  // namespace
