/*
 * Runs the content checker on the shipped content, then on damaged copies of it, and matches the
 * reported errors by text. A damaged case copies content into a temporary directory, rewrites some
 * JSON there and then calls CheckContent on the copy, so the shipped files are read but not
 * changed. Several faults can share one copy because the assertions look for a fragment anywhere
 * in the error list, whatever its order or length.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "lab/ContentCheck.h"
#include "support/TempDir.h"

namespace {

// The unnamed stream closes at the end of the statement, so the text is on disk before the checker
// reads it. An existing file is replaced, and the parent directory has to exist already.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Matches by substring, so an expected text may leave out the leading file name or the end of a
// message, and unrelated errors in the report do no harm.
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
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    // Guards against a check that passes because it found next to nothing to read.
    EXPECT_GT(report.filesChecked, 5);
}

TEST(ContentCheck, BrokenFilesAreReportedWithFileObjectAndField) {
    testsupport::TempDir copy;
    // The recursive option is needed to bring the subdirectories along; the copied files land
    // directly in the temporary directory.
    std::filesystem::copy(BRIMVALE_CONTENT_DIR, copy.Path(),
                          std::filesystem::copy_options::recursive);
    Write(
        copy.Path() / "scenes/Level_2.json",
        R"({"objects": [{"id": "trigger", "components": [{"type": "EverythingLoadedEventTrigger", "speed": 2}]}]})");
    Write(
        copy.Path() / "scenes/Setup.json",
        R"({"objects": [{"id": "levels", "components": [{"type": "LevelController", "levelDataCollection": "Nowhere"}]}]})");
    // The fault sits in the child 'Ok', not in the root, so the error has to name the nested
    // object.
    Write(copy.Path() / "templates/SilentView.json",
          R"({"name": "SilentView", "components": [{"type": "Canvas"}], "children": [
              {"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})");
    const Brimvale::ContentReport report = Brimvale::CheckContent(copy.Path());
    EXPECT_TRUE(Reports(report,
                        "templates/SilentView.json: object 'Ok': a button without "
                        "ClickButtonAudio"));
    EXPECT_TRUE(Reports(report,
                        "scenes/Level_2.json: object 'trigger' component "
                        "EverythingLoadedEventTrigger: field 'speed': unknown field"));
    // The fragment stops after the field name, which leaves the wording of the reason free to
    // change.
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
    // One replacement makes two faults: the German table loses section_rakes_name and gains a term
    // that English lacks. The quotes in the search keep it from matching part of a longer key, and
    // if the key is gone, replace throws on npos and the test fails.
    german.replace(german.find("\"section_rakes_name\""),
                   std::string("\"section_rakes_name\"").size(), "\"OnlyInGerman\"");
    Write(copy.Path() / "locale/de.json", german);
    const Brimvale::ContentReport report = Brimvale::CheckContent(copy.Path());
    EXPECT_TRUE(Reports(report,
                        "templates/TestLabel.json: LocalizedText: term 'NoSuchTerm' is missing "
                        "from locale/en.json"));
    // The same unknown term is expected once for each language table, not just for the first one
    // that lacks it.
    EXPECT_TRUE(Reports(report,
                        "templates/TestLabel.json: LocalizedText: term 'NoSuchTerm' is missing "
                        "from locale/de.json"));
    // Terms named by data records are checked as well as those in templates.
    EXPECT_TRUE(Reports(report,
                        "data/sections.json: record 'Rakes': field 'sectionName': term "
                        "'section_rakes_name' is missing from locale/de.json"));
    EXPECT_TRUE(
        Reports(report, "locale/de.json: term 'OnlyInGerman' has no text in locale/en.json"));
}

// Values outside their meaning, put into copies of the shipped content: the checker names the
// file, the record or setting and the field. The faults of the first table leave the files
// loadable and go into one whole copy together; each of the second stops its file from loading
// and gets a copy of its own files. (Values the loader refuses on their own are in
// DataLibraryTest.)
TEST(ContentCheck, ValuesOutsideTheirMeaningAreRefused) {
    using nlohmann::json;
    // One edit to one file, with the path relative to the content directory and a fragment of the
    // error it must cause. Edits may capture the lookup helpers below by reference, so a table
    // must not outlive the test body.
    struct Fault {
        const char* file;
        std::function<void(json&)> edit;
        const char* expected;
    };
    // Returns a reference so that the edit changes the parsed document; without the explicit
    // return type the caller would get a copy. A missing record throws, so renamed content fails
    // the test rather than leaving the fault out.
    const auto record = [](json& file, const char* kind, const char* name) -> json& {
        for (json& entry : file[kind]) {
            if (entry["name"] == name) {
                return entry;
            }
        }
        throw std::runtime_error(std::string("no record ") + name);
    };
    const auto track = [](json& section, const char* kind) -> json& {
        for (json& entry : section["upgradeDatas"]) {
            if (entry["kind"] == kind) {
                return entry;
            }
        }
        throw std::runtime_error(std::string("no track ") + kind);
    };
    const Fault together[] = {
        {"data/sections.json",
         [&](json& f) {
             // The model has 5 stand spots, so 6 is the smallest value that breaks the limit.
             track(record(f, "SectionData", "Bricks"), "UpgradeStandsData")["maxStands"] = 6;
         },
         "data/sections.json: record 'Bricks': field 'upgradeDatas[1].maxStands': 6 stands, but "
         "the model 'SectionBricks_M1' has 5 stand spots"},
        {"data/sections.json",
         [&](json& f) {
             json& tracks = record(f, "SectionData", "Lifts")["upgradeDatas"];
             // Removes the third track by position, which must be the UpgradeLiftsQueueData one
             // for the expected error to appear. Reordering the tracks in the content means
             // changing this index.
             tracks.erase(tracks.begin() + 2);
         },
         "record 'Lifts': field 'upgradeDatas': a lifts section needs an UpgradeLiftsQueueData "
         "track"},
        {"data/sections.json",
         [&](json& f) {
             // The list keeps one entry, an empty name, so the error must point at element [0] and
             // not at the list.
             track(record(f, "SectionData", "Portal"),
                   "UpgradeProfitData")["bonusDatas"][1]["sceneTemplates"] = json::array({""});
         },
         "record 'Portal': field 'upgradeDatas[0].bonusDatas[1].sceneTemplates[0]': must name a "
         "template"},
        {"data/clients.json",
         [&](json& f) { record(f, "ClientsData", "Clients").erase("clientSpeed"); },
         "data/clients.json: record 'Clients': field 'clientSpeed': not given, and the default "
         "breaks the rule: must be greater than 0"},
        {"data/epic.json",
         [&](json& f) { record(f, "EpicUpgradeData", "EpicStaffTraining")["maxLevel"] = -1; },
         "record 'EpicStaffTraining': field 'maxLevel': the bonus per level times the highest "
         "level must stay below 1"},
        {"data/epic.json",
         [&](json& f) { record(f, "EpicUpgradeData", "EpicChaos").erase("bonusValue"); },
         "record 'EpicChaos': field 'bonusValue': a Chaos upgrade needs a bonus per level"},
        {"build.json", [](json& f) { f["settings"]["legacySaveIV"] = "AAAA"; },
         "build.json: field 'settings.legacySaveIV': must be 16 bytes in Base64"},
    };
    const Fault alone[] = {
        {"data/spawner.json",
         [&](json& f) {
             // The field stays present but empty, so the broken rule is the minimum of one entry
             // and not a missing field.
             record(f, "DemonsSpawnerData", "DemonsSpawner")["boatTemplates"] = json::array();
         },
         "data/spawner.json: record 'DemonsSpawner': field 'boatTemplates': must hold at least "
         "one entry"},
        {"build.json", [](json& f) { f["startScenes"] = json::array(); },
         "build.json: field 'startScenes': must hold at least one scene name"},
        {"build.json", [](json& f) { f["scenes"][2] = 3; },
         "build.json: field 'scenes[2]': expected a scene name, found number"},
    };
    // A fault that stops its file from loading needs no scenes or templates beside it.
    const auto check = [](const std::vector<const Fault*>& faults, bool whole) {
        testsupport::TempDir copy;
        const std::filesystem::path content(BRIMVALE_CONTENT_DIR);
        if (whole) {
            std::filesystem::copy(content, copy.Path(), std::filesystem::copy_options::recursive);
        } else {
            std::filesystem::copy(content / "build.json", copy.Path() / "build.json");
            std::filesystem::copy(content / "data", copy.Path() / "data");
        }
        // The file is read back from the copy for each fault, so edits to the same file add up:
        // the three faults in data/sections.json all end up in it.
        for (const Fault* fault : faults) {
            const std::filesystem::path path = copy.Path() / fault->file;
            json file = json::parse(std::ifstream(path));
            fault->edit(file);
            Write(path, file.dump(1));
        }
        const Brimvale::ContentReport report = Brimvale::CheckContent(copy.Path());
        for (const Fault* fault : faults) {
            EXPECT_TRUE(Reports(report, fault->expected))
                << fault->expected << "\n first error: "
                << (report.errors.empty() ? std::string("none") : report.errors.front());
        }
    };
    // Holds pointers into the table above, which stays alive until the calls are done.
    std::vector<const Fault*> all;
    for (const Fault& fault : together) {
        all.push_back(&fault);
    }
    check(all, true);
    for (const Fault& fault : alone) {
        check({&fault}, false);
    }
}

}  // namespace
