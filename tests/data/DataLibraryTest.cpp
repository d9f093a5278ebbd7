/*
 * Checks how DataLibrary turns the JSON files of a content root's data folder into linked records,
 * and how it words its refusals. Most tests write small documents through DataFiles, load them and
 * then look records up by name or Guid, or compare the error text. Loading has to read all files
 * before it links records, because a reference may point into a file read later. Written values
 * that break a rule stop the load with a ContentError, while certain defaults that break one are
 * only noted. The last tests cover a root without a data folder and the shipped content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/BonusFloatVariableData.h"
#include "data/ClientsData.h"
#include "data/DataLibrary.h"
#include "data/DemonsSpawnerData.h"
#include "data/GlobalSettingsData.h"
#include "data/LevelData.h"
#include "data/LevelDataCollection.h"
#include "data/MeteorData.h"
#include "data/SectionData.h"
#include "data/StringVariableData.h"
#include "data/UpgradeLiftsProcessingData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "support/TempDir.h"

namespace {

using namespace Brimvale::Data;
using nlohmann::json;

// A content root holding only data files written by the test.
class DataFiles {
public:
    // The folder must exist before Write, since an ofstream creates a file but not its parent
    // directory.
    DataFiles() { std::filesystem::create_directories(dir_.Path() / "data"); }

    // Returns itself so that writes can be chained. Writing a name again replaces that file, while
    // files with other names stay and are part of the next load.
    DataFiles& Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a later Load opens the file.
        std::ofstream(dir_.Path() / "data" / name) << text;
        return *this;
    }
    // Reads the folder anew on each call, so files written since the last call are included. The
    // ContentLibrary ends with this function while callers go on using the result, so the returned
    // library must not depend on it.
    std::unique_ptr<DataLibrary> Load() {
        platform::ContentLibrary content(dir_.Path());
        return DataLibrary::Load(content);
    }
    // Gives the text of the ContentError that loading throws. Other exception types are not caught
    // and fail the test on their own. If loading succeeds, the fixed text returned instead holds
    // none of the expected fragments, so the caller's comparison fails and prints it.
    std::string LoadError() {
        try {
            Load();
        } catch (const platform::ContentError& error) {
            return error.what();
        }
        return "(loaded without an error)";
    }

private:
    testsupport::TempDir dir_;
};

// A document that loads without an error, shared by the round-trip test and the template test. It
// holds one track of each of five kinds, and their positions matter: "lifts_model" sits in
// upgradeDatas[1].bonusDatas[0].sceneTemplates[0], and both tests spell out that path. The empty
// string between the two plot names is deliberate input: it keeps its place in the list but must
// not be reported as a template. Changing a name or the order here means changing the expectations
// in both tests.
constexpr const char* kRichSection = R"({
  "SectionData": [{
    "name": "Lifts", "Guid": "sec-lifts", "type": "Lifts", "icon": "icon_lifts",
    "sectionName": "lifts_name", "buyPrice": 2500, "isVisibleInStatsView": true,
    "nonProfitTemplates": ["lifts_scenery"], "notBoughtTemplates": ["lifts_plot_1", "", "lifts_plot_3"],
    "upgradeDatas": [
      {"kind": "UpgradeProfitData", "baseProfit": 1.5, "profitUpgradeCostMultiplier": 1.07,
       "bonusDatas": [{"level": 1, "sceneTemplates": ["lifts_a"]},
                      {"level": 10, "profitsMultiplier": 2, "sceneTemplates": ["lifts_b"]}]},
      {"kind": "UpgradeLiftsProcessingData", "baseProcessingTime": 6.5,
       "bonusDatas": [{"level": 1, "sceneTemplates": ["lifts_model"]}]},
      {"kind": "UpgradeProcessingData", "baseProcessingTime": 3},
      {"kind": "UpgradeStandsData", "maxStands": 3, "standsPrices": [10, 20]},
      {"kind": "UpgradeLiftsQueueData", "upgradeCost": [5]}
    ]
  }],
  "BonusFloatVariableData": [{"name": "StaffTrainingBonus", "value": 0.05, "displayType": "Percentage"}],
  "StringVariableData": [{"name": "SetUpScene", "value": "SetUp"}]
})";

// One refused document. The title serves only the failure message; the document is written as
// broken.json.
struct BrokenCase {
    const char* title;
    const char* document;
    // All of these must occur in the error text, in any order. Two fragments are used where the
    // wording between them is left open, as for a Guid shared by two kinds.
    std::vector<std::string> fragments;
};

// Error texts run from the outside in: file, record, field, rule. A field inside nested arrays is
// given by its full path with indices from 0, so a stray key in the first milestone of the second
// track reads "upgradeDatas[1].bonusDatas[0].bogus". A record without a usable name is called by
// its kind and position, such as 'MeteorData[0]'.
TEST(DataLibraryTest, BrokenDocumentsNameFileRecordAndField) {
    // Some inputs sit just on or past a limit. 3000000000 exceeds the largest 32-bit integer,
    // 2147483647. 1e40 fits a double but not a float, so the field reader refuses it, whereas
    // 1e400 does not fit a double either and already fails as JSON. Ten levels of 0.1 make a
    // discount of 1, which is not below 1. Milestones at 5 and 5 fail because equal levels do not
    // ascend, and that rule is the one named although the first milestone is not at level 1.
    const BrokenCase cases[] = {
        {"unknown field",
         R"({"MeteorData": [{"name": "M", "bogus": 1}]})",
         {"data/broken.json: record 'M': field 'bogus': unknown field"}},
        {"wrong type",
         R"({"LevelData": [{"name": "L", "Guid": "g", "profitBonusMultiplier": "2"}]})",
         {"data/broken.json: record 'L': field 'profitBonusMultiplier': expected a number"}},
        {"fraction in an integer field",
         R"({"MeteorData": [{"name": "M", "maxCustomersBonus": 1.5}]})",
         {"record 'M': field 'maxCustomersBonus': expected an integer"}},
        {"integer beyond 32 bits",
         R"({"MeteorData": [{"name": "M", "maxCustomersBonus": 3000000000}]})",
         {"record 'M': field 'maxCustomersBonus': value out of the 32-bit integer range"}},
        {"float beyond 32 bits",
         R"({"ClientsData": [{"name": "C", "clientSpeed": 1e40}]})",
         {"record 'C': field 'clientSpeed': value out of the 32-bit float range"}},
        {"missing Guid",
         R"({"LevelData": [{"name": "L"}]})",
         {"record 'L': field 'Guid': missing"}},
        {"empty Guid",
         R"({"LevelData": [{"name": "L", "Guid": ""}]})",
         {"record 'L': field 'Guid': must not be empty"}},
        {"duplicate Guid",
         R"({"LevelData": [{"name": "A", "Guid": "g"}, {"name": "B", "Guid": "g"}]})",
         {"record 'B': field 'Guid': 'g' is also the Guid of data/broken.json: record 'A'"}},
        {"duplicate Guid across kinds",
         R"({"LevelData": [{"name": "A", "Guid": "g"}],
             "SectionData": [{"name": "S", "Guid": "g"}]})",
         {"record 'S': field 'Guid'", "record 'A'"}},
        {"Guid on a kind without one",
         R"({"MeteorData": [{"name": "M", "Guid": "g"}]})",
         {"record 'M': field 'Guid': unknown field"}},
        {"duplicate name",
         R"({"ClientsData": [{"name": "C"}, {"name": "C"}]})",
         {"record 'C': field 'name': another ClientsData record has this name"}},
        {"missing name",
         R"({"MeteorData": [{"maxCustomersBonus": 3}]})",
         {"data/broken.json: record 'MeteorData[0]': field 'name': missing"}},
        {"name of the wrong type",
         R"({"MeteorData": [{"name": 4}]})",
         {"record 'MeteorData[0]': field 'name': expected a text"}},
        {"record that is no object",
         R"({"LevelData": [3]})",
         {"record 'LevelData[0]': expected an object"}},
        {"dangling reference",
         R"({"LevelDataCollection": [{"name": "Resorts", "levelsData": ["Nope"]}]})",
         {"record 'Resorts': field 'levelsData[0]': no LevelData record named 'Nope'"}},
        {"resort listed twice",
         R"({"LevelData": [{"name": "L", "Guid": "g"}],
             "LevelDataCollection": [{"name": "Resorts", "levelsData": ["L", "L"]}]})",
         {"record 'Resorts': field 'levelsData[1]': 'L' is listed twice"}},
        {"unknown section type",
         R"({"SectionData": [{"name": "S", "Guid": "g", "type": "Bricksy"}]})",
         {"record 'S': field 'type': 'Bricksy' is not a known value"}},
        {"unknown display type",
         R"({"BonusFloatVariableData": [{"name": "B", "displayType": "Hours"}]})",
         {"record 'B': field 'displayType': 'Hours' is not a known value"}},
        {"track without a kind",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [{}]}]})",
         {"record 'S': field 'upgradeDatas[0].kind': missing"}},
        {"unknown track kind",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [{"kind": "UpgradeLuckData"}]}]})",
         {"record 'S': field 'upgradeDatas[0].kind': 'UpgradeLuckData' is not an upgrade kind"}},
        {"unknown field of a milestone",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeStandsData"},
             {"kind": "UpgradeProfitData", "bonusDatas": [{"level": 1, "bogus": true}]}]}]})",
         {"record 'S': field 'upgradeDatas[1].bonusDatas[0].bogus': unknown field"}},
        {"field of another track kind",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeProcessingData", "baseProcessingTime": 2, "bonusDatas": []}]}]})",
         {"record 'S': field 'upgradeDatas[0].bonusDatas': unknown field"}},
        {"milestones out of order",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeProfitData", "bonusDatas": [{"level": 5}, {"level": 5}]}]}]})",
         {"record 'S': field 'upgradeDatas[0].bonusDatas[1].level': milestones must ascend"}},
        {"processing without a base time",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [{"kind": "UpgradeProcessingData"}]}]})",
         {"record 'S': field 'upgradeDatas[0].baseProcessingTime': must be greater than 0"}},
        {"wrong array element",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeStandsData", "standsPrices": [100, "200"]}]}]})",
         {"record 'S': field 'upgradeDatas[0].standsPrices[1]': expected a number, found string"}},
        {"array expected",
         R"({"ClientsData": [{"name": "C", "clientTemplates": "client"}]})",
         {"record 'C': field 'clientTemplates': expected an array of texts"}},
        {"unknown kind",
         R"({"LevelDatas": []})",
         {"data/broken.json: kind 'LevelDatas': unknown record kind"}},
        {"kind that is no array",
         R"({"MeteorData": {"name": "M"}})",
         {"data/broken.json: kind 'MeteorData': expected an array of records"}},
        {"file that is no object",
         R"([1, 2])",
         {"data/broken.json: expected an object of record kinds"}},
        {"not JSON", R"({"MeteorData": [)", {"data/broken.json: not valid JSON"}},
        // Values outside their meaning.
        {"number beyond 64 bits",
         R"({"LevelData": [{"name": "L", "Guid": "g", "upgradePrice": 1e400}]})",
         {"data/broken.json: not valid JSON", "number overflow"}},
        {"a rate of 0",
         R"({"DemonsSpawnerData": [{"name": "D", "baseSinnersPerMinute": 0}]})",
         {"record 'D': field 'baseSinnersPerMinute': must be greater than 0"}},
        {"a negative price",
         R"({"SectionData": [{"name": "S", "Guid": "g", "buyPrice": -5}]})",
         {"record 'S': field 'buyPrice': must not be below 0"}},
        {"a negative price in a list",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeLiftsQueueData", "upgradeCost": [5, -1]}]}]})",
         {"record 'S': field 'upgradeDatas[0].upgradeCost[1]': must not be below 0"}},
        {"a multiplier below 0",
         R"({"GlobalSettingsData": [{"name": "G", "offlineBonusMultiplier": -1}]})",
         {"record 'G': field 'offlineBonusMultiplier': must be greater than 0"}},
        {"no stand",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeStandsData", "maxStands": 0}]}]})",
         {"record 'S': field 'upgradeDatas[0].maxStands': must be at least 1"}},
        {"stands without a price",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeStandsData", "maxStands": 3, "standsPrices": []}]}]})",
         {"record 'S': field 'upgradeDatas[0].standsPrices': must hold at least one entry"}},
        {"a tour of no services",
         R"({"ClientsData": [{"name": "C", "clientsObjectiveCount": 0}]})",
         {"record 'C': field 'clientsObjectiveCount': must be at least 1"}},
        {"no client to make",
         R"({"ClientsData": [{"name": "C", "clientTemplates": []}]})",
         {"record 'C': field 'clientTemplates': must hold at least one entry"}},
        {"no resort",
         R"({"LevelDataCollection": [{"name": "Resorts", "levelsData": []}]})",
         {"record 'Resorts': field 'levelsData': must hold at least one entry"}},
        {"a model without a template",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeProfitData", "bonusDatas": [{"level": 1, "sceneTemplates": []}]}]}]})",
         {"record 'S': field 'upgradeDatas[0].bonusDatas[0].sceneTemplates': must hold at least "
          "one entry"}},
        {"no milestone at the first level",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeProfitData", "bonusDatas": [{"level": 5, "sceneTemplates": ["m"]}]}]}]})",
         {"record 'S': field 'upgradeDatas[0].bonusDatas[0].level': the first milestone must be "
          "at level 1"}},
        {"a track listed twice",
         R"({"SectionData": [{"name": "S", "Guid": "g", "upgradeDatas": [
             {"kind": "UpgradeStandsData"}, {"kind": "UpgradeStandsData"}]}]})",
         {"record 'S': field 'upgradeDatas[1].kind': 'UpgradeStandsData' is listed twice"}},
        {"a discount of the whole price",
         R"({"BoosterData": [{"name": "B", "Guid": "g", "sectionType": "Bricks",
             "boosterType": "Discount", "maxLevel": 10, "bonusPerLevelMultiplier": 0.1}]})",
         {"record 'B': field 'bonusPerLevelMultiplier': times maxLevel must stay below 1"}},
        {"an empty scene name",
         R"({"StringVariableData": [{"name": "Scene", "value": ""}]})",
         {"record 'Scene': field 'value': must not be empty"}},
    };
    for (const auto& broken : cases) {
        DataFiles files;
        // The file name is part of the expected texts, which say "data/broken.json".
        files.Write("broken.json", broken.document);
        const std::string message = files.LoadError();
        for (const std::string& fragment : broken.fragments) {
            EXPECT_NE(message.find(fragment), std::string::npos)
                << broken.title << ": '" << message << "' lacks '" << fragment << "'";
        }
    }
}

// The collection in a.json names levels that are defined in b.json, so references can be resolved
// only once both files have been read.
TEST(DataLibraryTest, ReferencesResolveAcrossFilesAndDuplicatesAreCaughtAcrossFiles) {
    DataFiles files;
    files
        .Write("a.json",
               R"({"LevelDataCollection": [{"name": "Resorts", "levelsData": ["Two", "One"]}]})")
        .Write("b.json",
               R"({"LevelData": [{"name": "One", "Guid": "g1"}, {"name": "Two", "Guid": "g2"}]})");
    const auto library = files.Load();
    const auto* resorts = library->Find<LevelDataCollection>("Resorts");
    ASSERT_NE(resorts, nullptr);
    ASSERT_EQ(resorts->levelsData.size(), 2u);
    // Equal addresses show that the list points at the library's own records. The order is the one
    // written in the collection, Two before One, not the order in which the levels are defined.
    EXPECT_EQ(resorts->levelsData[0], library->Find<LevelData>("Two"));
    EXPECT_EQ(resorts->levelsData[1], library->Find<LevelData>("One"));
    // One is listed second, so its index is 1.
    EXPECT_EQ(resorts->IndexOf(*library->Find<LevelData>("One")), 1);
    EXPECT_EQ(library->FindByGuid<LevelData>("g2"), library->Find<LevelData>("Two"));
    // An unknown Guid or name gives a null pointer, not an exception, so callers have to check the
    // result.
    EXPECT_EQ(library->FindByGuid<LevelData>("g3"), nullptr);
    EXPECT_EQ(library->Find<LevelData>("Three"), nullptr);
    EXPECT_EQ(library->FileOf(*resorts), "data/a.json");
    EXPECT_EQ(library->Files(), (std::vector<std::string>{"data/a.json", "data/b.json"}));

    // The new file reuses the Guid of One, and the next load reads all three files. The message
    // must name the later record first and then the one that already holds the Guid, each with its
    // file. The library loaded above is a separate object and is not affected.
    files.Write("c.json", R"({"LevelData": [{"name": "Three", "Guid": "g1"}]})");
    const std::string message = files.LoadError();
    EXPECT_NE(message.find("data/c.json: record 'Three': field 'Guid': 'g1' is also the Guid of "
                           "data/b.json: record 'One'"),
              std::string::npos)
        << message;
}

// The same rule is applied in two ways. An empty clientTemplates written in a file is refused in
// the table above, but here vipClientTemplates and clientSpeed are merely absent, so the record
// loads and the breaches are listed in BrokenDefaults.
TEST(DataLibraryTest, ADefaultOutsideItsFieldsMeaningIsNotedNotRefused) {
    DataFiles files;
    files.Write("people.json", R"({"ClientsData": [{"name": "C", "clientTemplates": ["c"]}]})");
    const auto library = files.Load();
    ASSERT_NE(library->Find<ClientsData>("C"), nullptr) << "small test resorts still load";
    // The comparison covers the order of the notes as well as their text. There is none for
    // clientTemplates, because the document gives it an entry.
    const std::vector<std::string> expected = {
        "data/people.json: record 'C': field 'vipClientTemplates': not given, and the default "
        "breaks the rule: must hold at least one entry",
        "data/people.json: record 'C': field 'clientSpeed': not given, and the default breaks "
        "the rule: must be greater than 0"};
    EXPECT_EQ(library->BrokenDefaults(), expected);
}

TEST(DataLibraryTest, AbsentFieldsTakeTheDefaults) {
    DataFiles files;
    // Only what loading insists on is given: names, a Guid for the level and the section, a kind
    // for each track, and a base time for the processing track. That last default is not merely
    // noted; leaving it out is refused, as the table above shows.
    files.Write("minimal.json", R"({
      "ClientsData": [{"name": "C"}], "DemonsSpawnerData": [{"name": "D"}],
      "GlobalSettingsData": [{"name": "G"}], "MeteorData": [{"name": "M"}],
      "LevelData": [{"name": "L", "Guid": "g"}],
      "SectionData": [{"name": "S", "Guid": "s", "upgradeDatas": [
        {"kind": "UpgradeProcessingData", "baseProcessingTime": 10},
        {"kind": "UpgradeStandsData"}, {"kind": "UpgradeLiftsQueueData"}]}]
    })");
    const auto library = files.Load();

    // Compares a loaded record with a default-constructed one of the same type through ToJson,
    // which covers the fields it writes in one step. The name is copied over first because the
    // document had to set it. The lambda returns nothing, as the fatal ASSERT_NE requires.
    auto expectDefaults = [](const auto* loaded, auto fresh) {
        ASSERT_NE(loaded, nullptr);
        fresh.name = loaded->name;
        EXPECT_EQ(loaded->ToJson(), fresh.ToJson());
    };
    expectDefaults(library->Find<ClientsData>("C"), ClientsData{});
    expectDefaults(library->Find<DemonsSpawnerData>("D"), DemonsSpawnerData{});
    expectDefaults(library->Find<GlobalSettingsData>("G"), GlobalSettingsData{});
    expectDefaults(library->Find<MeteorData>("M"), MeteorData{});

    // The comparison above would still pass if a default changed, since both sides would change
    // together. The literal values from here on pin the defaults themselves.
    const auto* spawner = library->Find<DemonsSpawnerData>("D");
    EXPECT_EQ(spawner->baseSinnersPerMinute, 8.0f);
    EXPECT_EQ(spawner->sinnersBoatsPerMinuteAddValue, 0.8f);
    EXPECT_EQ(spawner->demonsUpgradesPrices,
              (std::vector<double>{50, 1000, 10000, 150000, 1000000}));
    EXPECT_EQ(library->Find<MeteorData>("M")->maxCustomersBonus, 65);
    const auto* clients = library->Find<ClientsData>("C");
    EXPECT_EQ(clients->clientsQueueSpacing, 0.5f);
    EXPECT_EQ(clients->maxWaitInQueueTime, 120.0f);
    EXPECT_EQ(clients->minClientsToChangeQueue, 4);
    const auto* global = library->Find<GlobalSettingsData>("G");
    EXPECT_EQ(global->earningsPerSecondMultiplier, 0.25);
    EXPECT_EQ(global->offlineDiamondsCost, 20);
    EXPECT_EQ(global->tutorialTimeScaleSpeedUp, 4.0f);

    const auto* section = library->Find<SectionData>("S");
    ASSERT_NE(section, nullptr);
    // An absent type gives None, whereas an unknown one such as 'Bricksy' is an error.
    EXPECT_EQ(section->type, SectionType::None);
    // Picks the track by its C++ type, not by its position. This has one answer because a section
    // may not list the same kind twice.
    const auto* processing = section->GetUpgradeType<UpgradeProcessingData>();
    ASSERT_NE(processing, nullptr);
    EXPECT_EQ(processing->processingLevelBonusMultiplier, 0.05f);
    EXPECT_EQ(processing->processingUpgradeCostMultiplier, 1.8);
    EXPECT_EQ(processing->MaxLevel(), 100);
    EXPECT_EQ(section->GetUpgradeType<UpgradeStandsData>()->standsPrices,
              (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(section->GetUpgradeType<UpgradeLiftsQueueData>()->MaxLevel(), 10);
}

// Uses exact equality, so a value that is rounded once too often on its way from text to field
// makes the test fail.
TEST(DataLibraryTest, NumbersAreReadExactly) {
    DataFiles files;
    files.Write("numbers.json", R"({
      "LevelData": [{"name": "L", "Guid": "g", "upgradePrice": 1.5e10, "profitBonusMultiplier": 0.1}],
      "ClientsData": [{"name": "C", "clientSpeed": 0.1}],
      "SectionData": [{"name": "S", "Guid": "s", "upgradeDatas": [
        {"kind": "UpgradeStandsData", "standsPrices": [100, 2.5e15, 12345678901234567]}]}]
    })");
    const auto library = files.Load();
    EXPECT_EQ(library->Find<LevelData>("L")->upgradePrice, 1.5e10);
    // A double field must keep the full double nearest to 0.1. Passing it through a float would
    // give about 0.100000001 and fail here.
    EXPECT_EQ(library->Find<LevelData>("L")->profitBonusMultiplier, 0.1);
    // A float field is compared with 0.1f, since 0.1 as a double is a different number.
    EXPECT_EQ(library->Find<ClientsData>("C")->clientSpeed, 0.1f);
    // The last price is an integer in the file and lies above 2^53, where doubles are 2 apart. It
    // cannot be held exactly, so the loaded value must be the same nearest double that the
    // compiler picks for the literal, 12345678901234568. The list also mixes whole and fractional
    // notation, and both must be accepted as numbers.
    EXPECT_EQ(library->Find<SectionData>("S")->GetUpgradeType<UpgradeStandsData>()->standsPrices,
              (std::vector<double>{100, 2.5e15, 12345678901234567.0}));
}

// Loads the rich document, writes its records back as JSON, loads that text and compares. This
// keeps ToJson and the reader in step: a field written under a key or in a form that the reader
// does not know would make the second load throw.
TEST(DataLibraryTest, ToJsonWritesWhatLoadsBackTheSame) {
    DataFiles original;
    original.Write("rich.json", kRichSection);
    const auto library = original.Load();

    const auto* section = library->Find<SectionData>("Lifts");
    ASSERT_NE(section, nullptr);
    const json written = section->ToJson();
    // Enumerations are written as their names and tracks carry their kind, because the reader
    // expects both in that form.
    EXPECT_EQ(written["type"], "Lifts");
    EXPECT_EQ(written["upgradeDatas"][1]["kind"], "UpgradeLiftsProcessingData");
    EXPECT_EQ(written["upgradeDatas"][1]["bonusDatas"][0]["sceneTemplates"][0], "lifts_model");
    EXPECT_EQ(library->Find<BonusFloatVariableData>("StaffTrainingBonus")->ToJson()["displayType"],
              "Percentage");

    // The JSON library turns a list of pairs that start with a string into an object, here from
    // kind to records. The explicit json::array keeps each single record wrapped in an array,
    // which the loader demands for a kind.
    json document = {
        {"SectionData", json::array({written})},
        {"BonusFloatVariableData",
         json::array({library->Find<BonusFloatVariableData>("StaffTrainingBonus")->ToJson()})},
        {"StringVariableData",
         json::array({library->Find<StringVariableData>("SetUpScene")->ToJson()})},
    };
    // A second content root, so that the copy is loaded alone; beside rich.json its names and Guid
    // would be duplicates.
    DataFiles copy;
    copy.Write("copy.json", document.dump());
    const auto reloaded = copy.Load();
    // JSON objects compare by content, so the order of keys plays no part, while the order of
    // tracks and milestones does.
    EXPECT_EQ(reloaded->Find<SectionData>("Lifts")->ToJson(), written);
    EXPECT_EQ(reloaded->Find<StringVariableData>("SetUpScene")->value, "SetUp");
    EXPECT_EQ(reloaded->Find<BonusFloatVariableData>("StaffTrainingBonus")->value, 0.05f);
}

// Templates are named in sections, their tracks, clients and the demons spawner, so the two files
// together give at least one name from each of these places.
TEST(DataLibraryTest, ListsEveryReferencedTemplate) {
    DataFiles files;
    files.Write("rich.json", kRichSection).Write("people.json", R"({
          "ClientsData": [{"name": "Clients", "clientTemplates": ["client_a"], "vipClientTemplates": ["vip"]}],
          "DemonsSpawnerData": [{"name": "Spawner", "demonAgentTemplate": "demon", "boatTemplates": ["boat"]}]
        })");
    const auto library = files.Load();
    // A set makes the check independent of the order of the references and of a name being
    // reported more than once.
    std::set<std::string> names;
    std::string liftsModelWhere;
    for (const auto& reference : library->ReferencedTemplates()) {
        names.insert(reference.name);
        // Keeps the place of one deeply nested reference; the document names this template only
        // once.
        if (reference.name == "lifts_model") {
            liftsModelWhere = reference.where;
        }
    }
    // The whole set is compared, so an extra name fails just as a lost one does. The empty entry
    // of notBoughtTemplates must not appear, while "lifts_plot_3" after it must.
    EXPECT_EQ(names, (std::set<std::string>{"lifts_scenery", "lifts_plot_1", "lifts_plot_3",
                                            "lifts_a", "lifts_b", "lifts_model", "client_a", "vip",
                                            "demon", "boat"}));
    // The place is worded like a load error, with file, record and indexed field path, so a
    // missing template can be traced to the line that names it.
    EXPECT_EQ(
        liftsModelWhere,
        "data/rich.json: record 'Lifts': field 'upgradeDatas[1].bonusDatas[0].sceneTemplates[0]'");
}

TEST(DataLibraryTest, MissingDataFolderIsAnError) {
    // DataFiles would create the data folder itself, so the bare directory is used here.
    testsupport::TempDir empty;
    platform::ContentLibrary content(empty.Path());
    EXPECT_THROW(DataLibrary::Load(content), platform::ContentError);
}

// Ties the tests to the real content: changing one of these shipped values, or adding a resort,
// means updating the numbers here.
TEST(DataLibraryTest, LoadsTheShippedData) {
    platform::ContentLibrary content(BRIMVALE_CONTENT_DIR);
    const auto library = DataLibrary::Load(content);

    ASSERT_NE(library->Find<GlobalSettingsData>("Global"), nullptr);
    EXPECT_EQ(library->Find<GlobalSettingsData>("Global")->guardianOfHellBonusMultiplier, 2);
    ASSERT_NE(library->Find<ClientsData>("Clients"), nullptr);
    EXPECT_EQ(library->Find<ClientsData>("Clients")->clientSpeed, 3.5f);
    ASSERT_NE(library->Find<DemonsSpawnerData>("DemonsSpawner"), nullptr);
    EXPECT_EQ(library->Find<DemonsSpawnerData>("DemonsSpawner")->GetSinnersUpgradeCost(4), 16);
    ASSERT_NE(library->Find<MeteorData>("Meteor"), nullptr);
    EXPECT_EQ(library->Find<MeteorData>("Meteor")->maxCustomersBonus, 65);

    const auto* resorts = library->Find<LevelDataCollection>("Resorts");
    ASSERT_NE(resorts, nullptr);
    ASSERT_EQ(resorts->levelsData.size(), 5u);
    std::set<std::string> guids;
    for (size_t i = 0; i < resorts->levelsData.size(); ++i) {
        const LevelData& level = *resorts->levelsData[i];
        // Text keys count from 1, so the resort at index 0 must use "level_1_name" and
        // "level_1_description".
        const std::string number = std::to_string(i + 1);
        EXPECT_EQ(level.levelName, "level_" + number + "_name");
        EXPECT_EQ(level.levelDescription, "level_" + number + "_description");
        // The Guid must lead back to this very record, which is why addresses are compared.
        EXPECT_EQ(library->FindByGuid<LevelData>(level.Guid), &level);
        guids.insert(level.Guid);
        // The first resort costs nothing and has no predecessor. Skipping the rest also keeps i -
        // 1 from wrapping round, since i is unsigned.
        if (i == 0) {
            EXPECT_EQ(level.upgradePrice, 0);
            continue;
        }
        const LevelData& previous = *resorts->levelsData[i - 1];
        // Bonus and price must both rise strictly along the list, so two neighbouring resorts with
        // equal values fail as well.
        EXPECT_GT(level.profitBonusMultiplier, previous.profitBonusMultiplier) << level.name;
        EXPECT_GT(level.upgradePrice, previous.upgradePrice) << level.name;
    }
    // A repeated Guid would collapse in the set and leave fewer than five.
    EXPECT_EQ(guids.size(), 5u);
}

}  // namespace
