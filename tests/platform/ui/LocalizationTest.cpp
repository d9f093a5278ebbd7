/*
 * Checks how texts are chosen and filled in: placeholder patterns, the language picked from
 * environment variables, and labels that follow the current language. The first two are plain
 * functions tested with tables of cases. The others write small JSON tables to a temporary folder
 * and load them, one through a whole engine with a built UI, one through a content library alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/locale/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestWorld.h"
#include "support/TempDir.h"

namespace {

TEST(LocalizationTest, PatternsTakeTheirArguments) {
    // Three arguments make {3} the first index out of range.
    const std::vector<std::string> arguments{"Rakes", "<sprite=0>", "2"};
    // Placeholders go by index, so they may appear in any order. Doubled braces give one literal
    // brace, and whatever is not a valid placeholder with an argument stays in the text unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"{0} x{2} {1}", "Rakes x2 <sprite=0>"},
        {"{{0}} is literal", "{0} is literal"},
        {"{3} has no argument", "{3} has no argument"},
        {"{x} {} {12345}", "{x} {} {12345}"},
        {"unclosed {0", "unclosed {0"},
    };
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(platform::FormatPattern(pattern, arguments), expected) << pattern;
    }
}

TEST(LocalizationTest, TheSystemLocaleChoosesGermanOrEnglish) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* language;
    };
    // LC_ALL wins over LANG, and so does LC_MESSAGES. Only the language part counts, so de_AT and
    // de_CH both give "de", and a language other than German falls back to "en".
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_AT.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_CH.UTF-8"}}, "de"},
        {{{"LC_ALL", ""}, {"LANG", "de_DE"}}, "de"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "en"},
    };
    for (const Case& c : cases) {
        // Behaves like getenv, with null for an unset variable. The returned pointer belongs to
        // the case's own map, which outlives the call.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(platform::LanguageFromEnvironment(lookup), c.language);
    }
}

TEST(LocalizationTest, TextsFollowALanguageSwitchLiveAndGapsShowTheTerm) {
    testsupport::TempDir content;
    // An ofstream does not create missing folders, so this comes before the tables are written.
    std::filesystem::create_directories(content.Path() / "locale");
    // The stream is a temporary, closed at the end of the statement, so the table is fully on disk
    // before the engine is created.
    std::ofstream(content.Path() / "locale/en.json")
        << R"({"Greeting": "Hello {0}", "Yes": "Yes"})";
    std::ofstream(content.Path() / "locale/de.json") << R"({"Greeting": "Hallo {0}"})";
    testsupport::TestEngine test(content.Path());
    // The scene below names its components by type, so the types have to be registered before it
    // is built.
    platform::ui::RegisterUiComponents(test.registry());
    platform::SceneBuilder builder(test.engine(), test.scene(), "test.json");
    platform::GameObject& root =
        builder.Build(nlohmann::json::parse(R"({"name": "Root", "components": [{"type": "Canvas"}],
      "children": [{"name": "Label", "components": [{"type": "Text"}, {"type": "LocalizedText", "term": "Greeting",
        "arguments": ["Ada"]}]}, {"name": "Yes", "components": [{"type": "Text"}, {"type": "LocalizedText", "term": "Yes"}]}]})"),
                      nullptr);
    builder.Finish();
    auto& localization = test.engine().Facility<platform::Localization>();
    // Looks the label up anew on each call, so it reports what is shown at that moment.
    auto text = [&](const char* name) {
        return root.transform().Find(name)->gameObject().GetComponent<platform::ui::Text>()->text();
    };
    EXPECT_EQ(text("Label"), "Hello Ada");
    EXPECT_TRUE(localization.SetLanguage("de"));
    EXPECT_EQ(text("Label"), "Hallo Ada");
    EXPECT_EQ(text("Yes"), "Yes");  // the German table lacks it: the term shows
    // No table was written for "fr", so the switch is refused and German stays in use.
    EXPECT_FALSE(localization.SetLanguage("fr"));
    EXPECT_EQ(localization.language(), "de");
    // New arguments fill the current German pattern at once, with no language switch needed.
    root.transform()
        .Find("Label")
        ->gameObject()
        .GetComponent<platform::ui::LocalizedText>()
        ->SetArguments({"Bo"});
    EXPECT_EQ(text("Label"), "Hallo Bo");
    // An icon tag before the term stays through a language switch.
    root.transform().Find("Label")->gameObject().GetComponent<platform::ui::LocalizedText>()->Set(
        "Greeting", {"Cy"}, "<sprite=4>");
    EXPECT_EQ(text("Label"), "<sprite=4>Hallo Cy");
    EXPECT_TRUE(localization.SetLanguage("en"));
    // Term, argument and prefix are all kept by the component; only the pattern is looked up
    // again.
    EXPECT_EQ(text("Label"), "<sprite=4>Hello Cy");
}

TEST(LocalizationTest, ATableThatIsNotFlatTextsIsAContentError) {
    testsupport::TempDir content;
    std::filesystem::create_directories(content.Path() / "locale");
    // The value is an object where a text is expected.
    std::ofstream(content.Path() / "locale/en.json") << R"({"Nested": {"a": "b"}})";
    platform::ContentLibrary library(content.Path());
    // The braces matter: with parentheses the statement would declare a new variable called
    // `library` instead of constructing from the existing one.
    EXPECT_THROW(platform::Localization{library}, std::exception);
}

}  // namespace
