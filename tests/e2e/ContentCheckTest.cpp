#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lab/ContentCheck.h"
#include "support/TempDir.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

bool Reports(const Brimvale::ContentReport& report, const std::string& fragment) {
    for (const auto& error : report.errors) {
        if (error.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ContentCheck, TheShippedContentIsWhole) {
    const Brimvale::ContentReport report = Brimvale::CheckContent(BRIMVALE_CONTENT_DIR);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_GT(report.filesChecked, 5);
}

TEST(ContentCheck, BrokenFilesAreReportedWithFileObjectAndField) {
    testsupport::TempDir copy;
    std::filesystem::copy(BRIMVALE_CONTENT_DIR, copy.Path(),
                          std::filesystem::copy_options::recursive);
    Write(
        copy.Path() / "scenes/Level_2.json",
        R"({"objects": [{"id": "trigger", "components": [{"type": "EverythingLoadedEventTrigger", "speed": 2}]}]})");
    Write(
        copy.Path() / "scenes/Setup.json",
        R"({"objects": [{"id": "levels", "components": [{"type": "LevelController", "levelDataCollection": "Nowhere"}]}]})");
    const Brimvale::ContentReport report = Brimvale::CheckContent(copy.Path());
    EXPECT_TRUE(Reports(report,
                        "scenes/Level_2.json: object 'trigger' component "
                        "EverythingLoadedEventTrigger: field 'speed': unknown field"));
    EXPECT_TRUE(Reports(report,
                        "scenes/Setup.json: object 'levels' component LevelController: field "
                        "'levelDataCollection'"));
}

TEST(ContentCheck, ATermUsedButMissingFromATableIsReported) {
    testsupport::TempDir copy;
    std::filesystem::copy(BRIMVALE_CONTENT_DIR, copy.Path(),
                          std::filesystem::copy_options::recursive);
    // A view that shows a term nobody wrote, a table that lost a section's name, and a term
    // only one table has.
    Write(copy.Path() / "templates/TestLabel.json",
          R"({"id": "label", "components": [{"type": "Canvas"}, {"type": "Text"},
              {"type": "LocalizedText", "term": "NoSuchTerm"}]})");
    std::ifstream in(copy.Path() / "locale/de.json");
    std::string german((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    german.replace(german.find("\"section_rakes_name\""),
                   std::string("\"section_rakes_name\"").size(), "\"OnlyInGerman\"");
    Write(copy.Path() / "locale/de.json", german);
    const Brimvale::ContentReport report = Brimvale::CheckContent(copy.Path());
    EXPECT_TRUE(Reports(report,
                        "templates/TestLabel.json: LocalizedText: term 'NoSuchTerm' is missing "
                        "from locale/en.json"));
    EXPECT_TRUE(Reports(report,
                        "templates/TestLabel.json: LocalizedText: term 'NoSuchTerm' is missing "
                        "from locale/de.json"));
    EXPECT_TRUE(Reports(report,
                        "data/sections.json: record 'Rakes': field 'sectionName': term "
                        "'section_rakes_name' is missing from locale/de.json"));
    EXPECT_TRUE(
        Reports(report, "locale/de.json: term 'OnlyInGerman' has no text in locale/en.json"));
}

}  // namespace
