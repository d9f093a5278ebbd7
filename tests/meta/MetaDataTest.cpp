/*
 * Checks how upgrade and booster records are loaded from JSON, first on small data sets written by
 * the tests and then on the shipped balance. The first tests cover lookup by name, Guid and base
 * type, a round trip through ToJson, and the text of load errors. The MetaContentTest cases load
 * the real content and hold it to rules the loader does not state in these tests, such as which
 * upgrades are grant-only and which attraction and booster pairs must exist. A change to the
 * shipped records may therefore need a matching change in the tables here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

#include "data/BonusFloatVariableData.h"
#include "data/BoosterData.h"
#include "data/BoosterDataCollection.h"
#include "data/DataLibrary.h"
#include "data/EpicUpgradeData.h"
#include "data/EpicUpgradeDataAd.h"
#include "data/EpicUpgradeDataCollection.h"
#include "data/EpicUpgradeDataManager.h"
#include "meta/MetaTestWorld.h"
#include "platform/content/ContentLibrary.h"

namespace {

using namespace Brimvale::Data;
using nlohmann::json;

// Records of the plain, manager and ad kinds sit in separate JSON sections but are all found
// through the EpicUpgradeData base type. The collection follows its own list of names, not the
// order of the sections.
TEST(MetaDataTest, TheUpgradeVariantsShareOneStoreAndTheCollectionKeepsItsOrder) {
    metatest::DataFiles files;
    auto library = files.Write("meta.json", metatest::kMetaData).Load();
    const auto* collection = library->Find<EpicUpgradeDataCollection>("EpicUpgrades");
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->epicUpgradeDatas.size(), 8u);
    // BricksManager is listed second although its section comes after all the plain upgrades, so
    // this position can only come from the collection's list.
    EXPECT_EQ(collection->epicUpgradeDatas[1]->name, "BricksManager");
    EXPECT_EQ(collection->epicUpgradeDatas[2]->Kind(), EpicUpgradeDataAd::kKind);

    // The lookup goes through the base type, and the cast then shows that the stored object really
    // is the manager variant with its extra section field.
    const auto* manager = dynamic_cast<const EpicUpgradeDataManager*>(
        library->FindByGuid<EpicUpgradeData>("e-rakes"));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->sectionType, SectionType::Rakes);
    // Compares addresses: the name "Twentieth" must resolve to the library's own record, not to an
    // equal copy.
    EXPECT_EQ(manager->bonusValue, library->Find<BonusFloatVariableData>("Twentieth"));
    // Five plain upgrades, two managers and one ad upgrade.
    EXPECT_EQ(library->All<EpicUpgradeData>().size(), 8u);

    // Guard sets neither of the two display flags nor a bonus, so it shows the defaults: both
    // flags true and the bonus reference null.
    const EpicUpgradeData* guard = library->Find<EpicUpgradeData>("Guard");
    EXPECT_TRUE(guard->isGrantOnly);
    EXPECT_TRUE(guard->hasProgressBar) << "defaults stand where the file is silent";
    EXPECT_TRUE(guard->isVisibleInEpicUpgradeView);
    EXPECT_EQ(guard->bonusValue, nullptr);

    const auto* boosters = library->Find<BoosterDataCollection>("Boosters");
    ASSERT_EQ(boosters->boosterDatas.size(), 3u);
    EXPECT_EQ(boosters->boosterDatas[2]->boosterType, BoosterType::Discount);
    EXPECT_EQ(library->FindByGuid<BoosterData>("b-bricks-speed")->maxLevel, 9);
}

// Writes every upgrade, booster and collection back to JSON, loads the result from a second
// directory and compares the records by their JSON form.
TEST(MetaDataTest, WhatToJsonWritesReadsBackUnchanged) {
    metatest::DataFiles files;
    auto library = files.Write("meta.json", metatest::kMetaData).Load();
    // Starting from the original text keeps the BonusFloatVariableData section, which the
    // rewritten upgrades still refer to by name. Only the six kinds under test are emptied and
    // filled again.
    json copy = json::parse(metatest::kMetaData);
    for (const char* kind : {"EpicUpgradeData", "EpicUpgradeDataManager", "EpicUpgradeDataAd",
                             "EpicUpgradeDataCollection", "BoosterData", "BoosterDataCollection"}) {
        copy[kind] = json::array();
    }
    for (const EpicUpgradeData* upgrade : library->All<EpicUpgradeData>()) {
        // All<EpicUpgradeData>() also returns the variants, so Kind() picks the section:
        // BricksManager goes back under EpicUpgradeDataManager, NoAds under EpicUpgradeDataAd.
        copy[std::string(upgrade->Kind())].push_back(upgrade->ToJson());
    }
    for (const auto* collection : library->All<EpicUpgradeDataCollection>()) {
        copy["EpicUpgradeDataCollection"].push_back(collection->ToJson());
    }
    for (const BoosterData* booster : library->All<BoosterData>()) {
        copy["BoosterData"].push_back(booster->ToJson());
    }
    for (const auto* collection : library->All<BoosterDataCollection>()) {
        copy["BoosterDataCollection"].push_back(collection->ToJson());
    }
    metatest::DataFiles again;
    auto reread = again.Write("meta.json", copy.dump()).Load();
    for (const EpicUpgradeData* upgrade : library->All<EpicUpgradeData>()) {
        // Records are matched by name, so their order within the file does not matter.
        EXPECT_EQ(reread->Find<EpicUpgradeData>(upgrade->name)->ToJson(), upgrade->ToJson());
    }
    for (const BoosterData* booster : library->All<BoosterData>()) {
        EXPECT_EQ(reread->Find<BoosterData>(booster->name)->ToJson(), booster->ToJson());
    }
    // JSON arrays compare element by element, so here the order of the listed upgrades has to
    // survive as well.
    EXPECT_EQ(reread->Find<EpicUpgradeDataCollection>("EpicUpgrades")->ToJson(),
              library->Find<EpicUpgradeDataCollection>("EpicUpgrades")->ToJson());
}

TEST(MetaDataTest, FaultsNameTheFileTheRecordAndTheField) {
    // Each row pairs a broken file with a fragment its error must contain; the first also pins the
    // file path. Names must be unique across all upgrade kinds, and a Guid even between upgrades
    // and boosters. A maxLevel of -1 means no limit for an upgrade but is refused for a booster.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"EpicUpgradeDataManager": [{"name": "M", "Guid": "g", "kind": "EpicUpgradeData"}]})",
         "data/a.json: record 'M': field 'kind': 'EpicUpgradeData' does not match"},
        {R"({"EpicUpgradeData": [{"name": "M", "Guid": "g1"}],
            "EpicUpgradeDataManager": [{"name": "M", "Guid": "g2"}]})",
         "record 'M': field 'name': another EpicUpgradeData record has this name"},
        {R"({"EpicUpgradeData": [{"name": "U", "Guid": "g", "maxLevel": -2}]})",
         "record 'U': field 'maxLevel': must be -1 (no limit) or at least 0"},
        {R"({"EpicUpgradeData": [{"name": "U", "Guid": "g", "epicUpgradeGroupType": "All"}]})",
         "field 'epicUpgradeGroupType': 'All' is a query value"},
        {R"({"EpicUpgradeData": [{"name": "U", "Guid": "g", "bonusValue": "Nothing"}]})",
         "field 'bonusValue': no BonusFloatVariableData record named 'Nothing'"},
        {R"({"EpicUpgradeData": [{"name": "U", "Guid": "g"}],
            "EpicUpgradeDataCollection": [{"name": "C", "epicUpgradeDatas": ["U", "U"]}]})",
         "record 'C': field 'epicUpgradeDatas[1]': 'U' is listed twice"},
        {R"({"BoosterData": [{"name": "B", "Guid": "g", "maxLevel": -1}]})",
         "record 'B': field 'maxLevel': must be at least 0"},
        {R"({"BoosterData": [{"name": "B", "Guid": "g", "boosterType": "Luck"}]})",
         "field 'boosterType': 'Luck' is not a known value"},
        {R"({"BoosterData": [{"name": "B", "Guid": "g"}],
            "EpicUpgradeData": [{"name": "U", "Guid": "g"}]})",
         "field 'Guid': 'g' is also the Guid of"},
        {R"({"BoosterDataCollection": [{"name": "C", "boosterDatas": ["Missing"]}]})",
         "field 'boosterDatas[0]': no BoosterData record named 'Missing'"},
    };
    for (const auto& fault : cases) {
        // A new directory for each case keeps one broken file from being loaded along with the
        // next.
        metatest::DataFiles files;
        const std::string error = files.Write("a.json", fault.text).LoadError();
        // If the load succeeds, LoadError returns a placeholder text that contains none of the
        // fragments, so the case fails and prints it.
        EXPECT_NE(error.find(fault.error), std::string::npos) << error;
    }
}

// The balance the game ships with.
class MetaContentTest : public ::testing::Test {
protected:
    MetaContentTest() : content(BRIMVALE_CONTENT_DIR), library(DataLibrary::Load(content)) {}

    // Must stay declared above library: members are initialised in declaration order, and the
    // library is loaded from this one.
    platform::ContentLibrary content;
    std::unique_ptr<DataLibrary> library;
};

// Walks the shipped collection once, checking each record's limits, bonus, grant flag and text
// keys, and gathers the types and manager sections seen so that completeness can be judged at the
// end.
TEST_F(MetaContentTest, EveryEpicUpgradeTypeHasARecordWithItsTerms) {
    const auto* collection = library->Find<EpicUpgradeDataCollection>("EpicUpgrades");
    ASSERT_NE(collection, nullptr);
    // The loader refuses a name listed twice, so equal counts mean that no record was left out.
    EXPECT_EQ(collection->epicUpgradeDatas.size(), library->All<EpicUpgradeData>().size())
        << "every record is listed";
    const std::map<EpicUpgradeType, std::pair<std::string, std::string>> terms = {
        {EpicUpgradeType::GuardianOfHell,
         {"EpicGuardianOfHellTitle", "EpicGuardianOfHellDescription"}},
        {EpicUpgradeType::Chaos, {"EpicChaosTitle", "EpicChaosDescription"}},
        {EpicUpgradeType::HigherTemperature,
         {"EpicHigherTemperatureTitle", "EpicHigherTemperatureDescription"}},
        {EpicUpgradeType::DoubleCustomers,
         {"EpicDoubleCustomersTitle", "EpicDoubleCustomersDescription"}},
        {EpicUpgradeType::StaffTraining,
         {"EpicStaffTrainingTitle", "EpicStaffTrainingDescription"}},
        {EpicUpgradeType::BetterMysticLights,
         {"EpicBetterMysticLightsTitle", "EpicBetterMysticLightsDescription"}},
        {EpicUpgradeType::HellsGate, {"EpicHellsGateTitle", "EpicHellsGateDescription"}},
        {EpicUpgradeType::FasterPunishment,
         {"EpicFasterPunishmentTitle", "EpicFasterPunishmentDescription"}},
        {EpicUpgradeType::PremiumAdCampaign,
         {"EpicPremiumAdCampaignTitle", "EpicPremiumAdCampaignDescription"}},
        {EpicUpgradeType::VVIP, {"EpicVVIPTitle", "EpicVVIPDescription"}},
        {EpicUpgradeType::OfflineManager,
         {"EpicOfflineManagerTitle", "EpicOfflineManagerDescription"}},
        {EpicUpgradeType::NoAds, {"EpicUpgradesNoAdsTitle", "EpicUpgradesNoAdsDesc"}},
    };
    // The keys are compared letter for letter, so spellings such as "HamsterWheell" and the mix of
    // "Description" and "Desc" endings must match the records exactly.
    const std::map<SectionType, std::pair<std::string, std::string>> managerTerms = {
        {SectionType::Bricks, {"EpicBricksManagerTitle", "EpicBricksManagerDescription"}},
        {SectionType::Rakes, {"EpicRakesManagerTitle", "EpicRakesManagerDescription"}},
        {SectionType::TomatoThrow, {"EpicTomatoThrowManagerTitle", "EpicTomatoThrowManagerDesc"}},
        {SectionType::Bow, {"EpicBowManagerTitle", "EpicBowManagerDesc"}},
        {SectionType::Cauldron, {"EpicCauldronManagerTitle", "EpicCauldronManagerDesc"}},
        {SectionType::Portal, {"EpicPortalManagerTitle", "EpicPortalManagerDesc"}},
        {SectionType::HamsterWheel,
         {"EpicHamsterWheellManagerTitle", "EpicHamsterWheellManagerDesc"}},
        {SectionType::Pushups, {"EpicPushupsManagerTitle", "EpicPushupsManagerDesc"}},
    };
    // Bonuses other parts of the game read; the rest act by level alone.
    const std::set<EpicUpgradeType> levelOnly = {
        EpicUpgradeType::GuardianOfHell, EpicUpgradeType::OfflineManager, EpicUpgradeType::NoAds};

    std::set<EpicUpgradeType> types;
    std::set<SectionType> managers;
    for (const EpicUpgradeData* upgrade : collection->epicUpgradeDatas) {
        const std::string label = upgrade->name;
        types.insert(upgrade->epicUpgradeType);
        // Zero would leave an upgrade that can never be raised; -1, for no limit, passes.
        EXPECT_NE(upgrade->maxLevel, 0) << label;
        if (levelOnly.count(upgrade->epicUpgradeType) == 0) {
            EXPECT_NE(upgrade->bonusValue, nullptr) << label;
        }
        const bool grantOnly = upgrade->epicUpgradeType == EpicUpgradeType::NoAds ||
                               upgrade->epicUpgradeType == EpicUpgradeType::GuardianOfHell;
        // Checked in both directions: these two types must be grant-only, and no other type may
        // be.
        EXPECT_EQ(upgrade->isGrantOnly, grantOnly) << label;
        if (grantOnly) {
            EXPECT_EQ(upgrade->maxLevel, 1) << label;
        }
        if (upgrade->epicUpgradeType == EpicUpgradeType::Manager) {
            const auto* manager = dynamic_cast<const EpicUpgradeDataManager*>(upgrade);
            ASSERT_NE(manager, nullptr) << label;
            EXPECT_EQ(manager->epicUpgradeGroupType, EpicUpgradeGroupType::Managers) << label;
            // insert() reports false for a section already seen, so two managers for one
            // attraction fail here.
            EXPECT_TRUE(managers.insert(manager->sectionType).second) << label;
            // An ASSERT leaves the test at once, which keeps at() below from throwing on a section
            // missing from the table.
            ASSERT_EQ(managerTerms.count(manager->sectionType), 1u) << label;
            EXPECT_EQ(upgrade->title, managerTerms.at(manager->sectionType).first);
            EXPECT_EQ(upgrade->description, managerTerms.at(manager->sectionType).second);
        } else {
            ASSERT_EQ(terms.count(upgrade->epicUpgradeType), 1u) << label;
            EXPECT_EQ(upgrade->title, terms.at(upgrade->epicUpgradeType).first);
            EXPECT_EQ(upgrade->description, terms.at(upgrade->epicUpgradeType).second);
        }
    }
    // The twelve types in the terms table plus Manager. A new type needs a row there and a higher
    // count here.
    EXPECT_EQ(types.size(), 13u);
    EXPECT_EQ(types.count(EpicUpgradeType::None), 0u);
    // Each section seen is distinct and in managerTerms, which has eight rows, so eight means that
    // every attraction has its manager.
    EXPECT_EQ(managers.size(), 8u);
}

TEST_F(MetaContentTest, EveryAttractionHasAProfitADiscountAndASpeedBooster) {
    const auto* collection = library->Find<BoosterDataCollection>("Boosters");
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->boosterDatas.size(), 24u);
    std::set<std::pair<SectionType, BoosterType>> pairs;
    for (const BoosterData* booster : collection->boosterDatas) {
        // A second booster for the same attraction and type fails here, because the pair is
        // already in the set.
        EXPECT_TRUE(pairs.emplace(booster->sectionType, booster->boosterType).second)
            << booster->name;
        EXPECT_GT(booster->maxLevel, 0) << booster->name;
        EXPECT_GT(booster->basePrice, 0) << booster->name;
        // The product is the bonus at the top level. For example, 0.2 per level over 5 levels
        // gives 1.0, which is allowed for Profit but fails the check below for Discount and Speed.
        EXPECT_GT(booster->bonusPerLevelMultiplier * static_cast<float>(booster->maxLevel), 0)
            << booster->name;
        // A discount or speed of 100 % or more would make upgrades free or service instant.
        if (booster->boosterType != BoosterType::Profit) {
            EXPECT_LT(booster->bonusPerLevelMultiplier * static_cast<float>(booster->maxLevel), 1)
                << booster->name;
        }
    }
    // The 24 records form 24 distinct pairs, so finding all 8 x 3 expected ones also rules out a
    // booster for any other section or type.
    for (SectionType section : {SectionType::Bricks, SectionType::Rakes, SectionType::TomatoThrow,
                                SectionType::Bow, SectionType::Cauldron, SectionType::Portal,
                                SectionType::HamsterWheel, SectionType::Pushups}) {
        for (BoosterType type : {BoosterType::Profit, BoosterType::Discount, BoosterType::Speed}) {
            EXPECT_EQ(pairs.count({section, type}), 1u)
                << SectionTypeName(section) << " " << BoosterTypeName(type);
        }
    }
}

}  // namespace
