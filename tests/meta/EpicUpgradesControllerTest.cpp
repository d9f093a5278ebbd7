/*
 * Checks the epic upgrades: lookups, bonuses, prices, paid and granted levels, and the save
 * record. The constructor only loads the data; a test then calls Started for a running world, or
 * builds the world itself when a saved record must be in place before the start. The list of
 * upgrades is built when EverythingLoaded is announced, not on the first frame. Later
 * announcements apply the record again to the same objects, so pointers to them stay valid. Levels
 * are matched by Guid and held in range when restored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "core/EventsController.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "data/EpicUpgradeData.h"
#include "economy/ProgressionQueries.h"
#include "meta/EpicUpgradesController.h"
#include "meta/MetaTestWorld.h"
#include "platform/log/Log.h"
#include "support/AnalyticsRecorder.h"

namespace {

using Brimvale::EventsController;
using Brimvale::SceneEvent;
using Brimvale::ServiceLocator;
using Brimvale::Controllers::Gameplay::EpicUpgrade;
using Brimvale::Controllers::Gameplay::EpicUpgradesController;
using Brimvale::Controllers::Gameplay::EpicUpgradesControllerSaveData;
using Brimvale::Controllers::Gameplay::IEpicUpgradeBonuses;
using Brimvale::Data::EpicUpgradeGroupType;
using Brimvale::Data::EpicUpgradeType;
using Brimvale::Data::SectionType;
using nlohmann::ordered_json;

// Pointers are logged in the order of the announcements, so repeated levels of one upgrade show up
// as repeated entries.
struct UpgradeEvents {
    std::vector<EpicUpgrade*> seen;
    void OnUpgraded(EpicUpgrade* upgrade) { seen.push_back(upgrade); }
};

class EpicUpgradesControllerTest : public ::testing::Test {
protected:
    // No world is made here, because several tests must write saved data between building the
    // world and starting it.
    EpicUpgradesControllerTest() {
        EventsController::Reset();
        library = files.Write("meta.json", metatest::kMetaData).Load();
    }
    ~EpicUpgradesControllerTest() override { EventsController::Reset(); }

    // A started world that records every raised level.
    metatest::MetaWorld& Started() {
        world = std::make_unique<metatest::MetaWorld>(*library, data.Path());
        world->Start();
        // Registered after the start, so levels restored during it cannot appear in the log.
        EventsController::RegisterListener(EpicUpgradesController::EventType::EpicUpgradeUpgraded,
                                           &events, &UpgradeEvents::OnUpgraded);
        return *world;
    }
    // Needs a world that has started and a type present in the data: EXPECT_NE records a failure
    // but does not return, and the pointer is dereferenced next.
    EpicUpgrade& Get(EpicUpgradeType type) {
        EpicUpgrade* upgrade = world->epic->GetEpicUpgradeByType(type);
        EXPECT_NE(upgrade, nullptr);
        return *upgrade;
    }

    metatest::DataFiles files;
    testsupport::TempDir data;
    // Declared before world so that it is destroyed after it; the world is built on this library.
    std::unique_ptr<Brimvale::Data::DataLibrary> library;
    std::unique_ptr<metatest::MetaWorld> world;
    UpgradeEvents events;
};

TEST_F(EpicUpgradesControllerTest, QueriesFindTheFirstMatchInRecordOrder) {
    EpicUpgradesController& epic = *Started().epic;
    ASSERT_EQ(epic.upgradesList().size(), 8u);
    // The data also has a later "e-training-again" record, so record order matters: the earliest
    // match is the one returned.
    EXPECT_EQ(epic.GetEpicUpgradeByType(EpicUpgradeType::StaffTraining)->Data().name, "Training");
    EXPECT_EQ(epic.GetEpicUpgradeByType(EpicUpgradeType::VVIP), nullptr);
    EXPECT_EQ(epic.GetManagerEpicUpgradeBySectionType(SectionType::Rakes)->Data().name,
              "RakesManager");
    EXPECT_EQ(epic.GetManagerEpicUpgradeBySectionType(SectionType::Portal), nullptr);

    // Each group is listed once however many upgrades it has. All is not among them, yet
    // GetUpgrades below accepts it and returns the whole list of eight.
    EXPECT_EQ(epic.GetEpicUpgradeGroupTypes(),
              (std::vector<EpicUpgradeGroupType>{EpicUpgradeGroupType::Default,
                                                 EpicUpgradeGroupType::Managers,
                                                 EpicUpgradeGroupType::Ads}));
    const std::vector<EpicUpgrade*> managers = epic.GetUpgrades(EpicUpgradeGroupType::Managers);
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_EQ(managers[1]->Data().name, "RakesManager");
    EXPECT_EQ(epic.GetUpgrades(EpicUpgradeGroupType::All).size(), 8u);
    EXPECT_EQ(epic.GetGroupTranslationByType(EpicUpgradeGroupType::Managers),
              "EpicUpgradesGroupManagersTitle");
    EXPECT_EQ(epic.GetGroupTranslationByType(EpicUpgradeGroupType::Ads),
              "EpicUpgradesGroupAdsTitle");
    // The default group has no title key and gives an empty string, so a caller must be ready to
    // show no heading.
    EXPECT_EQ(epic.GetGroupTranslationByType(EpicUpgradeGroupType::Default), "");
    EXPECT_EQ(ServiceLocator<IEpicUpgradeBonuses>::Instance(), &epic);
}

TEST_F(EpicUpgradesControllerTest, BonusesAreValuePerLevelTimesLevelWithTheirSentinels) {
    EpicUpgradesController& epic = *Started().epic;
    Get(EpicUpgradeType::StaffTraining).SetLevel(3);
    // 0.05 per level in this data, so level 3 gives 0.15. The lookup by type must agree with the
    // one by pointer.
    EXPECT_FLOAT_EQ(epic.GetCurrentBonusValue(&Get(EpicUpgradeType::StaffTraining)), 0.15f);
    EXPECT_FLOAT_EQ(epic.GetCurrentBonusValueByType(EpicUpgradeType::StaffTraining), 0.15f);
    // No bonus record: -1 (data must give one wherever the bonus is read); no upgrade: 0.
    EXPECT_EQ(epic.GetCurrentBonusValueByType(EpicUpgradeType::BetterMysticLights), -1.0f);
    EXPECT_EQ(epic.GetCurrentBonusValueByType(EpicUpgradeType::VVIP), 0.0f);
    EXPECT_EQ(epic.GetCurrentBonusValue(nullptr), 0.0f);

    epic.GetManagerEpicUpgradeBySectionType(SectionType::Bricks)->SetLevel(4);
    // Starts at a value no answer here has, so a call that returns true without writing its result
    // would be noticed.
    float bonus = 7;
    ASSERT_TRUE(epic.TryGetManagerBonusValue(SectionType::Bricks, bonus));
    EXPECT_FLOAT_EQ(bonus, 0.4f);
    // A manager at level 0 still succeeds, with a bonus of 0. The false below means that the
    // section has no manager at all, a difference callers can rely on.
    ASSERT_TRUE(epic.TryGetManagerBonusValue(SectionType::Rakes, bonus));
    EXPECT_EQ(bonus, 0.0f);
    EXPECT_FALSE(epic.TryGetManagerBonusValue(SectionType::Portal, bonus));
}

TEST_F(EpicUpgradesControllerTest, PricesAreLinearOrPredefinedAndFreePastTheList) {
    EpicUpgradesController& epic = *Started().epic;
    EpicUpgrade& training = Get(EpicUpgradeType::StaffTraining);
    EpicUpgrade& lights = Get(EpicUpgradeType::BetterMysticLights);
    // Training is linear, 10 + 5 per level, so level 3 costs 25. The lights use a list of 5, 7 and
    // 9, and from level 3 on, past its end, the price is 0.
    const struct {
        int level;
        int training;
        int lights;
    } cases[] = {{0, 10, 5}, {1, 15, 7}, {2, 20, 9}, {3, 25, 0}, {4, 30, 0}};
    for (const auto& expected : cases) {
        // Level 4 lies above training's maximum of 3. The price is worked out from the level alone
        // and does not look at the maximum.
        training.SetLevel(expected.level);
        lights.SetLevel(expected.level);
        EXPECT_EQ(epic.GetUpgradePrice(&training), expected.training) << expected.level;
        EXPECT_EQ(epic.GetUpgradePrice(&lights), expected.lights) << expected.level;
    }
    EXPECT_EQ(epic.GetUpgradePrice(nullptr), 0);
}

TEST_F(EpicUpgradesControllerTest, APaidLevelTakesThePriceBeforeTheRiseAndIsReported) {
    metatest::MetaWorld& game = Started();
    game.wallet->AddDiamonds(100, false);
    EpicUpgrade& training = Get(EpicUpgradeType::StaffTraining);
    training.SetLevel(1);
    // Created after the start and just before the purchase, so the lists below hold nothing but
    // what the purchase reports.
    testsupport::AnalyticsRecorder analytics(game.engine().engine());
    game.epic->Upgrade(&training, true);
    EXPECT_EQ(training.Level(), 2);
    // At level 1 the price is 10 + 5 = 15, leaving 85. Charging after the rise would take the
    // level 2 price of 20 and leave 80.
    EXPECT_EQ(game.wallet->Diamonds(), 85);
    EXPECT_EQ(analytics.DesignEvents(),
              std::vector<std::string>{"EpicUpgradeBought_StaffTraining"});
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"EpicUpgradeBought_StaffTraining"});
    EXPECT_EQ(events.seen, (std::vector<EpicUpgrade*>{&training}));
}

TEST_F(EpicUpgradesControllerTest, AGrantedLevelIsAnnouncedButCostsNothing) {
    metatest::MetaWorld& game = Started();
    game.wallet->AddDiamonds(100, false);
    EpicUpgrade& guard = Get(EpicUpgradeType::GuardianOfHell);
    EXPECT_FALSE(game.epic->IsGuardBought());
    platform::LogCapture capture;
    // False means granted: the level rises and listeners hear of it, but no diamonds are taken and
    // no purchase is reported.
    game.epic->Upgrade(&guard, false);
    EXPECT_TRUE(game.epic->IsGuardBought());
    EXPECT_FALSE(game.epic->IsNoAdsBought());
    EXPECT_EQ(game.wallet->Diamonds(), 100);
    // The capture began before the upgrade, so a missing Analytics line means that a grant is not
    // reported as a purchase.
    EXPECT_FALSE(capture.Contains(platform::LogLevel::Info, "Analytics"));
    EXPECT_EQ(events.seen, (std::vector<EpicUpgrade*>{&guard}));
}

TEST_F(EpicUpgradesControllerTest, AtTheMaximumNothingChangesAndAnUnlimitedOneNeverStops) {
    metatest::MetaWorld& game = Started();
    game.wallet->AddDiamonds(1000, false);
    EpicUpgrade& training = Get(EpicUpgradeType::StaffTraining);
    training.SetLevel(3);
    EXPECT_TRUE(game.epic->HasMaxLevel(&training));
    // Tried both paid and granted: the maximum holds for either, and the payment must not be taken
    // before it is checked.
    game.epic->Upgrade(&training, true);
    game.epic->Upgrade(&training, false);
    EXPECT_EQ(training.Level(), 3);
    EXPECT_EQ(game.wallet->Diamonds(), 1000);
    EXPECT_TRUE(events.seen.empty());

    EpicUpgrade& chaos = Get(EpicUpgradeType::Chaos);
    // This upgrade has no maximum level, so all forty rises count and HasMaxLevel stays false.
    for (int i = 0; i < 40; ++i) {
        game.epic->Upgrade(&chaos, false);
    }
    EXPECT_EQ(chaos.Level(), 40);
    EXPECT_FALSE(game.epic->HasMaxLevel(&chaos));
    EXPECT_FALSE(game.epic->HasMaxLevel(nullptr));
    game.epic->Upgrade(nullptr, true);
    // Still the forty events of the loop: the call with null announced nothing.
    EXPECT_EQ(events.seen.size(), 40u);
}

TEST_F(EpicUpgradesControllerTest, RestoreMatchesByGuidAndKeepsTheSameUpgrades) {
    world = std::make_unique<metatest::MetaWorld>(*library, data.Path());
    // Written by a build with other records: one entry is gone, one is unknown.
    world->save->SetData("epicUpgradesData", ordered_json::parse(R"({"upgradesSaveData": [
        {"Guid": "e-removed", "Level": 9}, {"Guid": "e-chaos", "Level": 6},
        {"Guid": "e-bricks", "Level": 2}]})"));
    // The start announces EverythingLoaded, which is when the record set above is applied.
    // "e-removed" matches nothing and is skipped.
    world->Start();
    EpicUpgradesController& epic = *world->epic;
    EXPECT_EQ(Get(EpicUpgradeType::Chaos).Level(), 6);
    EXPECT_EQ(epic.GetManagerEpicUpgradeBySectionType(SectionType::Bricks)->Level(), 2);
    EXPECT_EQ(Get(EpicUpgradeType::StaffTraining).Level(), 0);

    // A later resort load re-applies the record to the same objects; levels it lacks stay.
    EpicUpgrade* training = &Get(EpicUpgradeType::StaffTraining);
    // Set by hand and missing from the next record, to tell a level that is kept from one that is
    // reset to 0.
    training->SetLevel(2);
    world->save->SetData(
        "epicUpgradesData",
        ordered_json::parse(R"({"upgradesSaveData": [{"Guid": "e-chaos", "Level": 7}]})"));
    // Announced by hand to play the part of a second load. Rebuilding the list here would break
    // the pointers that other code holds, hence the size and address checks below.
    EventsController::TriggerEvent(SceneEvent::EverythingLoaded);
    EXPECT_EQ(epic.upgradesList().size(), 8u);
    EXPECT_EQ(&Get(EpicUpgradeType::StaffTraining), training);
    EXPECT_EQ(training->Level(), 2);
    EXPECT_EQ(Get(EpicUpgradeType::Chaos).Level(), 7);
}

TEST_F(EpicUpgradesControllerTest, TheSaveRecordListsEveryUpgradeInRecordOrder) {
    metatest::MetaWorld& game = Started();
    Get(EpicUpgradeType::NoAds).SetLevel(1);
    game.save->ForceSave();
    ordered_json saved;
    ASSERT_TRUE(game.save->TryGetData("epicUpgradesData", saved));
    // All eight upgrades appear, level 0 included, in the order of the data and not by group: the
    // two managers, e-bricks and e-rakes, stay apart.
    EXPECT_EQ(
        saved.dump(),
        R"({"upgradesSaveData":[{"Guid":"e-training","Level":0},{"Guid":"e-bricks","Level":0},)"
        R"({"Guid":"e-noads","Level":1},{"Guid":"e-training-again","Level":0},)"
        R"({"Guid":"e-chaos","Level":0},{"Guid":"e-rakes","Level":0},)"
        R"({"Guid":"e-lights","Level":0},{"Guid":"e-guard","Level":0}]})");
}

TEST_F(EpicUpgradesControllerTest, ASaveBeforeTheListIsBuiltKeepsTheSavedLevels) {
    world = std::make_unique<metatest::MetaWorld>(*library, data.Path());
    const ordered_json record =
        ordered_json::parse(R"({"upgradesSaveData": [{"Guid": "e-chaos", "Level": 6}]})");
    world->save->SetData("epicUpgradesData", record);
    // A bare frame instead of Start, so that the world runs while the upgrade list is still
    // unbuilt.
    world->engine().Frame();
    world->save->SetCanSave(true);
    world->save->ForceSave();  // the level has loaded, but EverythingLoaded has not come yet
    ordered_json saved;
    ASSERT_TRUE(world->save->TryGetData("epicUpgradesData", saved));
    // The record must come back unchanged with its single entry. An empty list written over it
    // would lose level 6, and a list of fresh upgrades would have eight entries.
    EXPECT_EQ(saved, record);
}

TEST_F(EpicUpgradesControllerTest, ASavedLevelOutsideItsRangeIsRestoredInsideIt) {
    world = std::make_unique<metatest::MetaWorld>(*library, data.Path());
    world->save->SetData("epicUpgradesData", ordered_json::parse(R"({"upgradesSaveData": [
        {"Guid": "e-training", "Level": -7}, {"Guid": "e-bricks", "Level": 99},
        {"Guid": "e-chaos", "Level": 2147483647}, {"Guid": "e-lights", "Level": 2}]})"));
    // Placed before the start, since the restore logs its warnings during it.
    platform::LogCapture log;
    world->Start();
    EpicUpgradesController& epic = *world->epic;
    EXPECT_EQ(Get(EpicUpgradeType::StaffTraining).Level(), 0);
    EXPECT_EQ(epic.GetUpgradePrice(&Get(EpicUpgradeType::StaffTraining)), 10)
        << "a negative level would give a negative price, and buying would add diamonds";
    // 99 is cut to this manager's maximum of 10.
    EXPECT_EQ(epic.GetManagerEpicUpgradeBySectionType(SectionType::Bricks)->Level(), 10);
    // An unlimited upgrade has no maximum to cut to, so it stops one below the largest int; the
    // next rise then still fits without overflowing.
    EXPECT_EQ(Get(EpicUpgradeType::Chaos).Level(), 2147483646) << "room for the next level";
    EXPECT_EQ(Get(EpicUpgradeType::BetterMysticLights).Level(), 2);
    // One warning for each of the three corrected levels. The lights' saved 2 is within range, so
    // it is restored as it is and logs nothing.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "epic upgrade e-training is -7"));
}

}  // namespace
