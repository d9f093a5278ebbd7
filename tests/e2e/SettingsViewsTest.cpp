// The settings, the rating view and the game service's screens in a booted game, driven as a
// player's finger would through `press`, read back through `ui`.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <iterator>
#include <string>
#include <vector>

#include "core/Culture.h"
#include "core/EventsController.h"
#include "core/NumberNotation.h"
#include "platform/display/Screen.h"
#include "platform/locale/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/SettingsControllerEvents.h"
#include "ui/audio/AudioController.h"
#include "ui/settings/SettingsView.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::Controllers::SettingsControllerEventType;
using nlohmann::json;

constexpr const char* kPanel = "SettingsView/Panel/";

// The element of a `ui` answer with that id, or null.
json Element(const json& ui, const std::string& id) {
    for (const json& element : ui["elements"]) {
        if (element["id"] == id) {
            return element;
        }
    }
    return nullptr;
}

// Every raise of one settings event.
struct Announcements {
    int count = 0;
    void On(const std::any&) { ++count; }
};

class SettingsViewsTest : public testing::Test {
protected:
    ~SettingsViewsTest() override {
        // The culture and the notation are the process's: the next test starts as a new game.
        Brimvale::Culture::ResetCurrent();
        Brimvale::Utils::SetCurrentNumberNotation(Brimvale::Utils::NumberNotation::Suffix);
    }
    json Ask(testsupport::TestGame& game, const std::string& command) {
        return json::parse(game.Run(command));
    }
    // Boots a game in the data directory, past the fade into it.
    std::unique_ptr<testsupport::TestGame> Boot() {
        auto game = std::make_unique<testsupport::TestGame>(data.Path());
        EXPECT_TRUE(game->RunUntilLoaded());
        game->Seconds(1.5);
        return game;
    }
    // Opens a view and waits until its panel has slid in.
    json Open(testsupport::TestGame& game, const std::string& command, const std::string& view) {
        EXPECT_FALSE(Ask(game, command).contains("error")) << command;
        game.Seconds(0.6);
        return Ask(game, "ui " + view);
    }
    json Press(testsupport::TestGame& game, const std::string& id) {
        const json answer = Ask(game, "press " + id);
        EXPECT_EQ(answer["pressed"], id) << answer.dump();
        return answer;
    }

    testsupport::TempDir data;
};

// Every control of the settings is pressed once: each change is announced, shown on its
// button, clicks, and is kept for the next start.
TEST_F(SettingsViewsTest, EveryControlChangesItsSettingAnnouncesItShowsItAndKeepsIt) {
    struct Case {
        const char* button;
        SettingsControllerEventType event;
        const char* shownElement;  // what the view shows afterwards
        const char* shownText;     // its text, or nullptr for an "off" mark that appears
        const char* setting;
        json kept;
    };
    const Case cases[] = {
        {"ButtonSounds", SettingsControllerEventType::SoundsStateChanged,
         "ButtonSounds/Face/OffMark", nullptr, "sounds", false},
        {"ButtonNotifications", SettingsControllerEventType::NotificationsStateChanged,
         "ButtonNotifications/Face/OffMark", nullptr, "notifications", false},
        {"ButtonVibrations", SettingsControllerEventType::VibrationsStateChanged,
         "ButtonVibrations/Face/OffMark", nullptr, "vibrations", false},
        {"Notation/Value", SettingsControllerEventType::NumberNotationChanged,
         "Notation/Value/Face/Label", "1.5e6", "notation", "scientific"},
        {"TextSize/Value", SettingsControllerEventType::TextSizeChanged,
         "TextSize/Value/Face/Label", "125%", "textSize", 125},
        {"ReducedMotion/Value", SettingsControllerEventType::ReducedMotionChanged,
         "ReducedMotion/Value/Face/Label", "On", "reducedMotion", true},
        {"BatteryMode/Value", SettingsControllerEventType::BatteryModeChanged,
         "BatteryMode/Value/Face/Label", "On", "batteryMode", true},
        {"Language/Value", SettingsControllerEventType::LanguageChanged,
         "Language/Value/Face/Label", "English", "language", "en-US"},
    };
    {
        auto game = Boot();
        const json before = Open(*game, "settings show", "SettingsView");
        EXPECT_TRUE(Element(before, std::string(kPanel) + cases[0].shownElement).is_null())
            << "sounds are on: no mark";
        for (const Case& c : cases) {
            Announcements heard;
            Brimvale::EventsController::RegisterListener(c.event, &heard, &Announcements::On);
            const size_t clicks =
                Brimvale::Controllers::AudioController::Instance()->Played().size();
            Press(*game, std::string(kPanel) + c.button);
            Brimvale::EventsController::UnregisterListener(c.event, &heard, &Announcements::On);
            EXPECT_EQ(heard.count, 1) << c.button;
            game->Frames(1);  // the view shows the settings every frame
            const json shown =
                Element(Ask(*game, "ui SettingsView"), std::string(kPanel) + c.shownElement);
            ASSERT_FALSE(shown.is_null()) << c.button;
            if (c.shownText != nullptr) {
                EXPECT_EQ(shown["text"], c.shownText) << c.button;
            }
            EXPECT_EQ(Ask(*game, "settings")[c.setting], c.kept) << c.button;
            // Sounds are off after the first press, so only that one is heard.
            const auto& played = Brimvale::Controllers::AudioController::Instance()->Played();
            if (c.event == SettingsControllerEventType::SoundsStateChanged) {
                ASSERT_GT(played.size(), clicks);
                EXPECT_EQ(played.back().name, "click_1");
            }
        }
        // The settings are saved with the next save; a start that follows finds them.
        EXPECT_EQ(Ask(*game, "save")["saved"], true);
    }
    auto again = Boot();
    const json kept = Ask(*again, "settings");
    for (const Case& c : cases) {
        EXPECT_EQ(kept[c.setting], c.kept) << c.setting;
    }
}

// The text size grows every text of a view; texts in fixed rectangles grow as far as they fit.
TEST_F(SettingsViewsTest, TheTextSizeGrowsTheTextsOfTheViews) {
    auto game = Boot();
    const std::string title = std::string(kPanel) + "Header/Title";
    const std::string label = std::string(kPanel) + "Notation/Label";
    const json normal = Open(*game, "settings show", "SettingsView");
    Press(*game, std::string(kPanel) + "TextSize/Value");
    Press(*game, std::string(kPanel) + "TextSize/Value");
    EXPECT_EQ(Ask(*game, "settings")["textSize"], 150);
    const json large = Ask(*game, "ui SettingsView");
    for (const std::string& id : {title, label}) {
        EXPECT_GT(Element(large, id)["fontSize"].get<float>(),
                  Element(normal, id)["fontSize"].get<float>() * 1.3f)
            << id;
        EXPECT_EQ(Element(large, id)["overflow"], false) << id;
    }
}

// The language picked in the settings is saved and shown from the very start of the next run;
// "system" follows the device's.
TEST_F(SettingsViewsTest, ThePickedLanguageIsSavedAndAppliedAtTheNextStart) {
    {
        auto game = Boot();
        Open(*game, "settings show", "SettingsView");
        Press(*game, std::string(kPanel) + "Language/Value");  // system -> English
        Press(*game, std::string(kPanel) + "Language/Value");  // English -> German
        game->Frames(1);
        EXPECT_EQ(
            Element(Ask(*game, "ui SettingsView"), std::string(kPanel) + "Header/Title")["text"],
            "Einstellungen");
        EXPECT_EQ(Ask(*game, "save")["saved"], true);
        // The console's switch is not saved.
        EXPECT_EQ(Ask(*game, "locale en-US")["locale"], "en-US");
    }
    struct Case {
        const char* system;  // the device's language
        const char* setting;
        const char* texts;
        const char* title;
        const char* culture;
    };
    const Case cases[] = {
        {"en", "de-DE", "de", "Einstellungen", "de-DE"},
        {"de", "en-US", "en", "Settings", "en-US"},
        {"de", "system", "de", "Einstellungen", "de-DE"},
        {"en", "system", "en", "Settings", "en-US"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        testsupport::TestGame game(data.Path());
        game.engine().Facility<platform::Localization>().SetSystemLanguage(c.system);
        ASSERT_TRUE(game.RunUntilLoaded());
        // Already when the level has loaded, before anything was opened.
        EXPECT_EQ(game.engine().Facility<platform::Localization>().language(), c.texts)
            << c.system << " " << c.setting;
        game.Seconds(1.5);
        const json ui = Open(game, "settings show", "SettingsView");
        EXPECT_EQ(Element(ui, std::string(kPanel) + "Header/Title")["text"], c.title)
            << c.system << " " << c.setting;
        EXPECT_EQ(Brimvale::Culture::Current().Name(), c.culture) << c.system << " " << c.setting;
        if (i + 1 < std::size(cases)) {
            // Saved at once: the next start is the next case's.
            Ask(game, std::string("settings set language ") + cases[i + 1].setting);
        }
    }
}

// Under reduced motion a pressed button keeps its size and the views' decorative loops keep
// still; without it the press punches the button.
TEST_F(SettingsViewsTest, ReducedMotionTakesThePunchOutOfPressesAndStillsTheLoops) {
    auto game = Boot();
    Open(*game, "settings show", "SettingsView");
    auto* view = Brimvale::Controllers::Project::CanvasController::Instance()
                     ->GetView<Brimvale::UI::SettingsView>();
    ASSERT_NE(view, nullptr);
    const platform::Transform& button = view->gameObject()
                                            .transform()
                                            .Find("Panel")
                                            ->Find("ButtonNotifications")
                                            ->gameObject()
                                            .transform();
    const platform::Transform& icon = view->gameObject()
                                          .transform()
                                          .Find("Panel")
                                          ->Find("Header")
                                          ->Find("Icon")
                                          ->gameObject()
                                          .transform();
    Press(*game, std::string(kPanel) + "ButtonNotifications");
    EXPECT_LT(button.localScale().x, 1.0f) << "the punch back to full size has begun";
    game->Seconds(0.5);

    Press(*game, std::string(kPanel) + "ReducedMotion/Value");
    EXPECT_EQ(Ask(*game, "settings")["reducedMotion"], true);
    Press(*game, std::string(kPanel) + "ButtonNotifications");
    EXPECT_EQ(button.localScale(), glm::vec3(1.0f));
    for (int frame = 0; frame < 60; ++frame) {
        game->Frames(1);
        ASSERT_EQ(icon.localScale(), glm::vec3(1.0f)) << frame;
    }
    // Closing and opening again happens at once.
    Ask(*game, "back");
    EXPECT_EQ(Ask(*game, "views")["visible"], json::array());
    Ask(*game, "settings show");
    EXPECT_FALSE(Ask(*game, "press " + std::string(kPanel) + "ButtonSounds").contains("error"));
}

// The settings' rating entry opens the rating view beside them; its reward is paid once.
TEST_F(SettingsViewsTest, TheRatingRewardIsPaidOnceThroughTheView) {
    auto game = Boot();
    Open(*game, "settings show", "SettingsView");
    Press(*game, std::string(kPanel) + "ButtonRateUs");
    game->Seconds(0.6);
    EXPECT_EQ(Ask(*game, "views")["visible"], json::parse(R"(["SettingsView", "RateGameView"])"));
    const json offer = Ask(*game, "ui RateGameView");
    EXPECT_EQ(Element(offer, "RateGameView/Panel/WithReward/Reward/Amount")["text"],
              "30 [sprite=1]");
    EXPECT_TRUE(Element(offer, "RateGameView/Panel/WithoutReward/ButtonRate").is_null());
    const double diamonds = Ask(*game, "state")["diamonds"];
    Press(*game, "RateGameView/Panel/WithReward/ButtonRateAndClaim");
    game->Seconds(0.5);
    EXPECT_EQ(Ask(*game, "state")["diamonds"], diamonds + 30);
    EXPECT_EQ(Ask(*game, "views")["visible"], json::parse(R"(["SettingsView"])"));

    Press(*game, std::string(kPanel) + "ButtonRateUs");
    game->Seconds(0.6);
    const json thanks = Ask(*game, "ui RateGameView");
    EXPECT_TRUE(Element(thanks, "RateGameView/Panel/WithReward/ButtonClaim").is_null());
    EXPECT_EQ(Element(thanks, "RateGameView/Panel/WithoutReward/Thanks/Text")["text"],
              "Thank you for your rating!");
    Press(*game, "RateGameView/Panel/WithoutReward/ButtonRate");
    game->Seconds(0.5);
    EXPECT_EQ(Ask(*game, "state")["diamonds"], diamonds + 30) << "paid once";
}

// After purchases and half a minute the settings' entries show the unlocked achievements with
// their times and the reported score.
TEST_F(SettingsViewsTest, AchievementsAndTheLeaderboardShowInTheirScreens) {
    auto game = Boot();
    // A new game has the bricks already.
    for (const char* command : {"money add 1e9", "buy Rakes", "buy TomatoThrow"}) {
        EXPECT_FALSE(Ask(*game, command).contains("error")) << command;
    }
    game->Seconds(31);
    Open(*game, "settings show", "SettingsView");
    Press(*game, std::string(kPanel) + "ButtonAchievements");
    game->Seconds(0.6);
    EXPECT_EQ(Ask(*game, "achievements")["screen"], "Achievements");
    const json achievements = Ask(*game, "ui AchievementsView");
    const std::string rows = "AchievementsView/Panel/List/Rows/";
    EXPECT_EQ(Element(achievements, "AchievementsView/Panel/Summary")["text"], "3 of 9 unlocked");
    const std::string unlocked =
        Element(achievements, rows + "achievement_brick_pain/Status")["text"];
    EXPECT_EQ(unlocked.rfind("Unlocked\n", 0), 0u) << unlocked;
    EXPECT_NE(unlocked.find("2027"), std::string::npos) << unlocked;
    EXPECT_EQ(Element(achievements, rows + "achievement_brick_pain/Title")["text"],
              "Brick by brick");
    EXPECT_EQ(Element(achievements, rows + "achievement_boiling_pain/Status")["text"], "Locked");
    Ask(*game, "back");
    game->Seconds(0.5);

    Press(*game, std::string(kPanel) + "ButtonLeaderboards");
    game->Seconds(0.6);
    const json board = Ask(*game, "ui LeaderboardView");
    const json leaderboard = Ask(*game, "leaderboard");
    EXPECT_EQ(leaderboard["screen"], "Leaderboard");
    ASSERT_FALSE(leaderboard["best"].empty());
    const std::string best = std::to_string(leaderboard["best"][0]["score"].get<int64_t>());
    EXPECT_EQ(Element(board, "LeaderboardView/Panel/List/Rows/Score1/Score")["text"], best);
    EXPECT_EQ(Element(board, "LeaderboardView/Panel/List/Rows/Score1/Rank")["text"], "#1");
    EXPECT_EQ(Element(board, "LeaderboardView/Panel/Score")["text"],
              "Your score now: " + std::to_string(leaderboard["score"].get<int64_t>()));
    EXPECT_TRUE(Element(board, "LeaderboardView/Panel/List/Empty").is_null());
}

// No text of these views leaves its rectangle, in both languages, on a large and a small
// screen, at the normal and the largest text size.
TEST_F(SettingsViewsTest, NoTextOverflowsInEitherLanguageScreenOrTextSize) {
    auto game = Boot();
    for (const char* command :
         {"money add 1e9", "buy Rakes", "buy TomatoThrow", "settings set reducedMotion true"}) {
        Ask(*game, command);
    }
    game->Seconds(31);
    struct View {
        const char* open;
        const char* type;
    };
    const View views[] = {{"settings show", "SettingsView"},
                          {"achievements show", "AchievementsView"},
                          {"leaderboard show", "LeaderboardView"},
                          {"rate show", "RateGameView"}};
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        game->engine().Facility<platform::Screen>().SetSize(width, height);
        for (const char* language : {"en-US", "de-DE"}) {
            for (const char* size : {"100", "150"}) {
                Ask(*game, std::string("settings set language ") + language);
                Ask(*game, std::string("settings set textSize ") + size);
                for (const View& view : views) {
                    Ask(*game, view.open);
                    game->Frames(1);
                    const json ui = Ask(*game, std::string("ui ") + view.type);
                    ASSERT_GT(ui["elements"].size(), 10u) << view.type;
                    for (const json& element : ui["elements"]) {
                        EXPECT_EQ(element["overflow"], false)
                            << width << "x" << height << " " << language << " " << size << "% "
                            << element.dump();
                    }
                    Ask(*game, "back");
                }
            }
        }
    }
}

}  // namespace
