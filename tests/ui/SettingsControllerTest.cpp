/*
 * Checks the player's settings from three sides: text commands sent to a whole game, save records
 * restored into a lone component, and direct setter calls. Effects are read where they land, in
 * events, on disk, in the formatter, the engine and the culture. Three of the tests walk a table
 * of cases, each row giving an input and the state it must lead to. Tests that run a whole game
 * keep its data in a temporary directory, and the first one opens a second game there to see what
 * was stored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/Culture.h"
#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/NumberNotation.h"
#include "core/SaveController.h"
#include "platform/locale/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FramePacer.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TestGame.h"
#include "ui/settings/SettingsController.h"

namespace {

using Brimvale::Culture;
using Brimvale::EventsController;
using Brimvale::Controllers::GameLanguage;
using Brimvale::Controllers::SettingsController;
using Brimvale::Controllers::SettingsControllerEventType;
using Brimvale::Controllers::SettingsControllerSaveData;
using Brimvale::Utils::NumberNotation;
using nlohmann::json;

// Formatting and the culture are process-wide: every test leaves them as it found them.
class SettingsTest : public testing::Test {
protected:
    // Runs even when an ASSERT has left the test body early, so a failed test does not pass its
    // notation or culture on to the next one.
    void TearDown() override {
        Culture::ResetCurrent();
        Brimvale::Utils::SetCurrentNumberNotation(NumberNotation::Suffix);
        EventsController::Reset();
    }
};

// Every raise of one event, with its payload.
struct Recorder {
    // Copies in order of arrival, so they can still be examined after the event is over.
    std::vector<std::any> payloads;
    void On(const std::any& payload) { payloads.push_back(payload); }
};

// One row: the words after "settings set ", the event they must raise, and a check of its payload.
// The any_cast in a check throws when the payload has another type, so the type is tested along
// with the value.
struct AnnouncedCase {
    const char* command;
    SettingsControllerEventType event;
    std::function<bool(const std::any&)> payloadIs;
};

TEST_F(SettingsTest, EverySettingIsAnnouncedStoredAndKept) {
    testsupport::TempDir data;
    // Each value differs from the default (sounds start on, the text size at 100, the language at
    // "system"). Otherwise the second game below could not tell a kept value from a default.
    const AnnouncedCase cases[] = {
        {"sounds false", SettingsControllerEventType::SoundsStateChanged,
         [](const std::any& p) { return !std::any_cast<bool>(p); }},
        {"notifications false", SettingsControllerEventType::NotificationsStateChanged,
         [](const std::any& p) { return !std::any_cast<bool>(p); }},
        {"vibrations false", SettingsControllerEventType::VibrationsStateChanged,
         [](const std::any& p) { return !std::any_cast<bool>(p); }},
        {"notation letters", SettingsControllerEventType::NumberNotationChanged,
         [](const std::any& p) {
             return std::any_cast<NumberNotation>(p) == NumberNotation::Letters;
         }},
        {"textSize 125", SettingsControllerEventType::TextSizeChanged,
         [](const std::any& p) { return std::any_cast<int>(p) == 125; }},
        {"reducedMotion true", SettingsControllerEventType::ReducedMotionChanged,
         [](const std::any& p) { return std::any_cast<bool>(p); }},
        {"batteryMode true", SettingsControllerEventType::BatteryModeChanged,
         [](const std::any& p) { return std::any_cast<bool>(p); }},
        {"language de-DE", SettingsControllerEventType::LanguageChanged,
         [](const std::any& p) { return std::any_cast<std::string>(p) == "de-DE"; }},
    };
    {
        // The block ends this game before another one opens the same directory.
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        const json fresh = json::parse(game.Run("settings"));
        EXPECT_EQ(fresh["sounds"], true);
        EXPECT_EQ(fresh["notifications"], true);
        EXPECT_EQ(fresh["vibrations"], true);
        for (const AnnouncedCase& c : cases) {
            Recorder recorder;
            // The listener is registered with the address of this turn's recorder, so it has to be
            // removed before the recorder goes out of scope. That happens ahead of the ASSERT
            // below, which may leave the test.
            EventsController::RegisterListener(c.event, &recorder, &Recorder::On);
            const std::string command = std::string("settings set ") + c.command;
            // The same value twice is announced twice.
            EXPECT_EQ(json::parse(game.Run(command))["saved"], true) << command;
            game.Run(command);
            EventsController::UnregisterListener(c.event, &recorder, &Recorder::On);
            // Two runs of the command, two events: one event per run, and a repeated value is not
            // swallowed. The ASSERT also guards the access to payloads[0].
            ASSERT_EQ(recorder.payloads.size(), 2u) << command;
            EXPECT_TRUE(c.payloadIs(recorder.payloads[0])) << command;
        }
        // A size that is not offered, a word that is no boolean and an unknown name are refused.
        // The second game still finds 125 and false, so a refused command leaves the earlier value
        // alone.
        EXPECT_NE(game.Run("settings set textSize 130").find("error"), std::string::npos);
        EXPECT_NE(game.Run("settings set sounds maybe").find("error"), std::string::npos);
        EXPECT_NE(game.Run("settings set volume 3").find("error"), std::string::npos);
    }
    // Not quit: what is on disk is what the commands saved.
    testsupport::TestGame game(data.Path());
    // A new game on the same directory starts from the stored record, not from the first game's
    // memory.
    ASSERT_TRUE(game.RunUntilLoaded());
    const json kept = json::parse(game.Run("settings"));
    EXPECT_EQ(kept["sounds"], false);
    EXPECT_EQ(kept["notifications"], false);
    EXPECT_EQ(kept["vibrations"], false);
    EXPECT_EQ(kept["notation"], "letters");
    EXPECT_EQ(kept["textSize"], 125);
    EXPECT_EQ(kept["reducedMotion"], true);
    EXPECT_EQ(kept["batteryMode"], true);
    EXPECT_EQ(kept["language"], "de-DE");
}

// Loading alone must not create the record: it is absent after the load and present after the save
// command.
TEST_F(SettingsTest, ANewPlayerWritesTheRecordOnTheFirstSave) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    auto* save = Brimvale::Controllers::Project::SaveController::Instance();
    // An ordered_json keeps the keys in the order they were written, where a plain json would sort
    // them. The dump below therefore fixes the order of the fields as well as their names and
    // defaults.
    nlohmann::ordered_json record;
    EXPECT_FALSE(save->TryGetData(SettingsControllerSaveData::key, record));
    ASSERT_EQ(json::parse(game.Run("save"))["saved"], true);
    ASSERT_TRUE(save->TryGetData(SettingsControllerSaveData::key, record));
    EXPECT_EQ(record.dump(),
              R"({"SoundsEnabled":true,"NotificationsEnabled":true,"VibrationsEnabled":true,)"
              R"("NumberNotation":"suffix","TextSize":100,"ReducedMotion":false,)"
              R"("BatteryMode":false,"Language":"system","BestValueBadge":true})");
}

// One row: the stored JSON, the state expected after restoring it, and the number of warnings, one
// for each value that had to be replaced.
struct RestoreCase {
    const char* record;
    bool sounds;
    int textSize;
    NumberNotation notation;
    GameLanguage language;
    int warnings;
    bool bestValue = true;  // records from before the switch keep the badge on
};

// Restoring goes through the setters; an older record (the three switches only) takes the
// defaults for the rest, and values no build offers are replaced by the nearest one.
TEST_F(SettingsTest, RestoredRecordsAreValidatedInOnePlace) {
    using enum NumberNotation;
    // A size of 140 is 10 away from 150 and 15 away from 125, so it becomes 150 with one warning.
    // Both 90 and -7000 end at the smallest size, 100. "roman" and "fr-FR" fall back separately,
    // which makes two warnings. A field that is merely missing gives none.
    const RestoreCase cases[] = {
        {R"({"SoundsEnabled":false,"NotificationsEnabled":true,"VibrationsEnabled":false})", false,
         100, Suffix, GameLanguage::System, 0},
        {R"({"SoundsEnabled":true,"TextSize":140,"NumberNotation":"scientific"})", true, 150,
         Scientific, GameLanguage::System, 1},
        {R"({"TextSize":90})", true, 100, Suffix, GameLanguage::System, 1},
        {R"({"TextSize":-7000})", true, 100, Suffix, GameLanguage::System, 1},
        {R"({"NumberNotation":"roman","Language":"fr-FR"})", true, 100, Suffix,
         GameLanguage::System, 2},
        {R"({"Language":"de-DE","NumberNotation":"letters","TextSize":150})", true, 150, Letters,
         GameLanguage::GermanGermany, 0},
        {R"({"BestValueBadge":false})", true, 100, Suffix, GameLanguage::System, 0, false},
    };
    // A new engine and component for each row, so no value set by one record can satisfy the next.
    for (const RestoreCase& c : cases) {
        testsupport::TestEngine world;
        auto& settings = world.Create("settings").AddComponent<SettingsController>();
        const auto record =
            nlohmann::ordered_json::parse(c.record).get<SettingsControllerSaveData>();
        // Capturing starts after the JSON has been read, so only warnings from the restore itself
        // are counted.
        platform::LogCapture log;
        record.RestoreMemento(settings);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.warnings) << c.record;
        EXPECT_EQ(settings.SoundsEnabled(), c.sounds) << c.record;
        EXPECT_EQ(settings.TextSize(), c.textSize) << c.record;
        EXPECT_EQ(settings.NumberNotation(), c.notation) << c.record;
        EXPECT_EQ(settings.Language(), c.language) << c.record;
        EXPECT_EQ(settings.BestValueBadge(), c.bestValue) << c.record;
    }
}

// Follows each setter to the thing it drives, and runs no frame in between: the effect must be
// there when the call returns.
TEST_F(SettingsTest, SettingsActOnFormattingTheEngineAndTheCulture) {
    testsupport::TestEngine world;
    auto& settings = world.Create("settings").AddComponent<SettingsController>();
    platform::Engine& engine = world.engine();

    settings.SetNumberNotation(NumberNotation::Scientific);
    // The formatter is not handed the settings; it uses the process-wide notation that the setter
    // has just changed.
    EXPECT_EQ(Brimvale::Utils::Extensions::ToGoodString(2.5e9, false), "2.5e9");
    auto& ui = engine.Facility<platform::ui::UiSystem>();
    // Sizes are percentages, so 150 gives a scale of 1.5. The setter refuses 200 and keeps 150,
    // unlike a restored record, where an unknown size moves to the nearest offered one.
    EXPECT_TRUE(settings.SetTextSize(150));
    EXPECT_FLOAT_EQ(settings.TextScale(), 1.5f);
    EXPECT_FLOAT_EQ(ui.textScale(), 1.5f);
    EXPECT_FALSE(settings.SetTextSize(200));
    EXPECT_EQ(settings.TextSize(), 150);

    settings.SetReducedMotion(true);
    EXPECT_TRUE(engine.reducedMotion());
    // Battery mode halves the target from 60 to 30 frames a second, and switching it off brings 60
    // back.
    settings.SetBatteryMode(true);
    EXPECT_EQ(engine.targetFrameRate(), 30);
    EXPECT_DOUBLE_EQ(platform::FramePacer::FrameInterval(engine.targetFrameRate()), 1.0 / 30.0);
    settings.SetBatteryMode(false);
    EXPECT_EQ(engine.targetFrameRate(), 60);

    settings.SetLanguage(GameLanguage::GermanGermany);
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    // The notation is still scientific here, yet 1234 is written out in full, with the German dot
    // between the thousands.
    EXPECT_EQ(Brimvale::Utils::Extensions::ToGoodString(1234.0, false), "1.234");
    settings.SetLanguage(GameLanguage::EnglishUnitedStates);
    EXPECT_EQ(Culture::Current().Name(), "en-US");
}

// "system" shows the texts and numbers of the language the device asks for (the host gives
// it); a language the player picked wins over it. Texts and numbers always switch together.
TEST_F(SettingsTest, TheSystemLanguageIsTheDevicesAndAPickedOneWins) {
    struct Case {
        const char* system;
        GameLanguage setting;
        const char* texts;
        const char* culture;
        const char* title;
    };
    // In the first two rows the device decides. In the last two the device and the pick disagree,
    // so following the device would fail them.
    const Case cases[] = {
        {"de", GameLanguage::System, "de", "de-DE", "Einstellungen"},
        {"en", GameLanguage::System, "en", "en-US", "Settings"},
        {"de", GameLanguage::EnglishUnitedStates, "en", "en-US", "Settings"},
        {"en", GameLanguage::GermanGermany, "de", "de-DE", "Einstellungen"},
    };
    for (const Case& c : cases) {
        testsupport::TestEngine world;
        auto& localization = world.engine().Facility<platform::Localization>();
        // Set before the language is applied, because "system" is resolved to the device's
        // language during SetLanguage.
        localization.SetSystemLanguage(c.system);
        auto& settings = world.Create("settings").AddComponent<SettingsController>();
        settings.SetLanguage(c.setting);
        EXPECT_EQ(settings.LanguageCode(), c.texts) << c.system;
        EXPECT_EQ(localization.language(), c.texts) << c.system;
        EXPECT_EQ(Culture::Current().Name(), c.culture) << c.system;
        EXPECT_EQ(localization.Get("Settings_Title"), c.title) << c.system;
    }
}

}  // namespace
