// The quest records: how they read, what a fault says, and the chain the game ships with.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "data/DataLibrary.h"
#include "data/QuestButtonInfoAction.h"
#include "data/QuestData.h"
#include "data/QuestDataCollection.h"
#include "data/SectionData.h"
#include "meta/MetaTestWorld.h"
#include "platform/content/ContentLibrary.h"
#include "ui/quests/QuestToasts.h"
#include "ui/quests/QuestsViewModel.h"

namespace {

using namespace Brimvale::Data;
using nlohmann::json;

// Each case is a complete data file with one fault in it. The expected text is searched for as a
// fragment, so the message may say more around it.
TEST(QuestDataTest, FaultsNameTheFileTheRecordAndTheField) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"BuySectionQuestData": [{"name": "Q", "Guid": "g"}]})",
         "record 'Q': field 'sectionType': this quest kind needs a section type"},
        {R"({"ServeCustomerQuestData": [{"name": "Q", "Guid": "g", "sectionType": "Bricks",
             "objectiveValue": 0}]})",
         "record 'Q': field 'objectiveValue': must be at least 1"},
        {R"({"RepairMysticLightsQuestData": [{"name": "Q", "Guid": "g", "rewardValue": -1}]})",
         "field 'rewardValue': must not be negative"},
        {R"({"RepairMysticLightsQuestData": [{"name": "Q", "Guid": "g", "rewardType": "Gold"}]})",
         "field 'rewardType': 'Gold' is not a known value"},
        {R"({"RepairMysticLightsQuestData": [{"name": "Q"}]})",
         "field 'Guid': missing: this record kind needs a stable Guid"},
        {R"({"RepairMysticLightsQuestData": [{"name": "Q", "Guid": "g"}],
             "UpgradeDemonSpawnerCountQuestData": [{"name": "Q", "Guid": "h"}]})",
         "field 'name': another BaseQuestData record has this name"},
        {R"({"RepairMysticLightsQuestData": [{"name": "Q", "Guid": "g",
             "buttonInfoActionBase": "Nowhere"}]})",
         "field 'buttonInfoActionBase': no QuestButtonInfoAction record named 'Nowhere'"},
        {R"({"RepairMysticLightsQuestData": [{"name": "Q", "Guid": "g"}],
             "QuestDataCollection": [{"name": "C", "questsDataList": ["Q", "Q"]}]})",
         "record 'C': field 'questsDataList[1]': 'Q' is listed twice"},
    };
    // Each case gets its own set of files. Most of them reuse the name Q and the Guid g, which
    // would clash if the records were loaded together.
    for (const auto& fault : cases) {
        metatest::DataFiles files;
        const std::string error = files.Write("a.json", fault.text).LoadError();
        EXPECT_NE(error.find(fault.error), std::string::npos) << error;
    }
}

// A round trip: load the records, write them out through ToJson, load that text as a second
// library and compare the records by Guid.
TEST(QuestDataTest, EveryKindReadsBackWhatItWrites) {
    // Queue stands before Serve in the text, but the chain lists Serve first, so the index checks
    // below prove that the order comes from questsDataList. Queue also leaves out its section type
    // to exercise the default.
    constexpr const char* kChain = R"({
      "UpgradeLiftsQueueQuestData": [{"name": "Queue", "Guid": "q-queue", "title": "T",
        "description": "D", "rewardType": "Diamonds", "rewardValue": 5, "objectiveValue": 3,
        "buttonInfoActionBase": "ShowLifts"}],
      "ServeCustomerQuestData": [{"name": "Serve", "Guid": "q-serve", "sectionType": "Bricks",
        "objectiveValue": 20}],
      "LiftsButtonInfoAction": [{"name": "ShowLifts"}],
      "QuestDataCollection": [{"name": "Chain", "questsDataList": ["Serve", "Queue"]}]
    })";
    metatest::DataFiles files;
    auto library = files.Write("quests.json", kChain).Load();
    const auto* chain = library->Find<QuestDataCollection>("Chain");
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->questsDataList.size(), 2u);
    const BaseQuestData& serve = *chain->questsDataList[0];
    const BaseQuestData& queue = *chain->questsDataList[1];
    EXPECT_TRUE(serve.IsIncrementable());
    EXPECT_FALSE(queue.IsIncrementable());
    EXPECT_EQ(queue.ObjectiveSectionType(), SectionType::Lifts) << "the lifts quest's default";
    ASSERT_NE(queue.buttonInfoActionBase, nullptr);
    EXPECT_EQ(queue.buttonInfoActionBase->Kind(), LiftsButtonInfoAction::kKind);
    // The pointers must be equal, not just the contents: the chain refers to the library's own
    // records and holds no copies.
    EXPECT_EQ(library->FindByGuid<BaseQuestData>("q-serve"), &serve);

    // The rewritten text goes into a separate set of files, so its records never meet the
    // originals with the same names and Guids.
    metatest::DataFiles again;
    json written = json::object();
    for (const BaseQuestData* quest : chain->questsDataList) {
        // Indexing a kind for the first time creates a null value, which push_back turns into an
        // array. Quests of one kind thus gather in one list, the layout the loader reads.
        written[std::string(quest->Kind())].push_back(quest->ToJson());
    }
    // The queue quest names its button action and the chain names its quests, so these records
    // must be written too, or the references would not resolve on the second load.
    written["LiftsButtonInfoAction"] = {queue.buttonInfoActionBase->ToJson()};
    written["QuestDataCollection"] = {chain->ToJson()};
    auto reread = again.Write("quests.json", written.dump()).Load();
    for (const BaseQuestData* quest : chain->questsDataList) {
        // The two libraries hold different objects, so the comparison is by JSON and not by
        // address.
        EXPECT_EQ(reread->FindByGuid<BaseQuestData>(quest->Guid)->ToJson(), quest->ToJson());
    }
}

// Table("de") reads locale/de.json under the content directory. If the file is absent or
// malformed, parse throws and the calling test fails.
json Table(const std::string& language) {
    std::ifstream file(std::string(BRIMVALE_CONTENT_DIR) + "/locale/" + language + ".json");
    return json::parse(file);
}

// The chain the game ships with.
class QuestContentTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so content must stay above library, which
    // is loaded from it.
    QuestContentTest() : content(BRIMVALE_CONTENT_DIR), library(DataLibrary::Load(content)) {
        chain = library->Find<QuestDataCollection>("QuestChain");
    }

    platform::ContentLibrary content;
    std::unique_ptr<DataLibrary> library;
    // Points into library, which owns the record. It is null when no collection is called
    // QuestChain, so the tests assert it before use.
    const QuestDataCollection* chain = nullptr;
};

TEST_F(QuestContentTest, TheChainHoldsEveryKindAndTheLiftsQuestTheTutorialWaitsFor) {
    ASSERT_NE(chain, nullptr);
    // A set counts a repeated objective once: the chain may be longer than nine quests, but it
    // must cover nine different objectives.
    std::set<QuestObjective> kinds;
    for (const BaseQuestData* quest : chain->questsDataList) {
        kinds.insert(quest->Objective());
        EXPECT_GT(quest->rewardValue, 0) << quest->name;
        EXPECT_NE(quest->rewardType, QuestRewardType::None) << quest->name;
    }
    EXPECT_EQ(kinds.size(), 9u);
    // The lookup goes by Guid, so renaming the record does not break this check, while changing
    // its Guid does.
    const BaseQuestData* lifts =
        library->FindByGuid<BaseQuestData>("4f80c553-8b88-46fc-88d0-7a665ef7233d");
    ASSERT_NE(lifts, nullptr);
    EXPECT_EQ(lifts->Objective(), QuestObjective::UpgradeLiftsQueue);
    EXPECT_NE(lifts->buttonInfoActionBase, nullptr);
    // A quest never asks for the lifts' queue before the lifts can be bought.
    bool liftsBought = false;
    // The flag turns true at the quest that buys the lifts section and stays true, so at the queue
    // quest it tells whether that purchase came earlier in the chain.
    for (const BaseQuestData* quest : chain->questsDataList) {
        liftsBought = liftsBought || (quest->Objective() == QuestObjective::BuySection &&
                                      quest->ObjectiveSectionType() == SectionType::Lifts);
        if (quest == lifts) {
            EXPECT_TRUE(liftsBought);
        }
    }
}

TEST_F(QuestContentTest, EveryTextTheQuestsShowHasEnglishAndGerman) {
    ASSERT_NE(chain, nullptr);
    // The set starts with the terms of the quest view and the toasts and then takes in those of
    // the quests; a description shared by several quests is checked once.
    std::set<std::string> terms{
        Brimvale::UI::QuestsViewModel::titleTerm, Brimvale::UI::QuestsViewModel::placeholderTerm,
        Brimvale::UI::QuestsViewModel::claimTerm, Brimvale::UI::QuestToasts::completedTerm,
        Brimvale::UI::QuestToasts::newQuestTerm};
    for (const BaseQuestData* quest : chain->questsDataList) {
        terms.insert(quest->description);
        const SectionType section = quest->ObjectiveSectionType();
        if (section == SectionType::None) {
            terms.insert(quest->title);
            continue;
        }
        // A section's quest is titled with the section's own name, which the sections own.
        bool named = false;
        // Type and name must match on the same section, so a title borrowed from another section
        // fails.
        for (const SectionData* data : library->All<SectionData>()) {
            named = named || (data->type == section && data->sectionName == quest->title);
        }
        EXPECT_TRUE(named) << quest->name << " is not titled with its section's name";
    }
    for (const char* language : {"en", "de"}) {
        const json table = Table(language);
        for (const std::string& term : terms) {
            // contains comes first because indexing a const JSON object with an absent key is
            // undefined; the short circuit keeps the lookup from running then.
            EXPECT_TRUE(table.contains(term) && !table[term].get<std::string>().empty())
                << language << " lacks " << term;
        }
    }
}

}  // namespace
