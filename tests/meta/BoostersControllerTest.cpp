/*
 * Checks how boosters are built, priced, upgraded, saved and restored, using the small data set in
 * kMetaData. The constructor writes and loads that data and creates a MetaWorld, but the boosters
 * appear only with the world's first frame, so a test can put a saved record in place beforehand.
 * Start runs the world's own start and then listens for upgrades. Tests that restore a record skip
 * Start and step the first frame themselves. Saved levels are matched by Guid and brought into
 * range on the way in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "core/EventsController.h"
#include "core/ServiceLocator.h"
#include "data/BoosterData.h"
#include "economy/ProgressionQueries.h"
#include "meta/BoostersController.h"
#include "meta/MetaTestWorld.h"
#include "platform/log/Log.h"

namespace {

using Brimvale::EventsController;
using Brimvale::ServiceLocator;
using Brimvale::Controllers::Gameplay::Booster;
using Brimvale::Controllers::Gameplay::BoostersController;
using Brimvale::Controllers::Gameplay::IBoosterBonuses;
using Brimvale::Data::BoosterType;
using Brimvale::Data::SectionType;
using nlohmann::ordered_json;

// Keeps the announced pointers in order, so a test sees which booster rose and how many times.
struct BoosterEvents {
    std::vector<Booster*> seen;
    void OnUpgraded(Booster* booster) { seen.push_back(booster); }
};

class BoostersControllerTest : public ::testing::Test {
protected:
    BoostersControllerTest() {
        EventsController::Reset();
        library = files.Write("meta.json", metatest::kMetaData).Load();
        world = std::make_unique<metatest::MetaWorld>(*library, data.Path());
    }
    ~BoostersControllerTest() override { EventsController::Reset(); }

    // Kept apart from the constructor so that saved data can be set first. Listening begins after
    // the start, so the log holds just the upgrades a test makes.
    void Start() {
        world->Start();
        EventsController::RegisterListener(BoostersController::EventType::BoosterLevelUpgraded,
                                           &events, &BoosterEvents::OnUpgraded);
    }

    metatest::DataFiles files;
    testsupport::TempDir data;
    // Must stay above world: the world is built from this library and, being declared later, is
    // destroyed before it.
    std::unique_ptr<Brimvale::Data::DataLibrary> library;
    std::unique_ptr<metatest::MetaWorld> world;
    BoosterEvents events;
};

TEST_F(BoostersControllerTest, TheBonusGrowsLinearlyAndAMissingBoosterGivesNone) {
    Start();
    BoostersController& boosters = *world->boosters;
    ASSERT_EQ(boosters.boostersList().size(), 3u);
    EXPECT_EQ(ServiceLocator<IBoosterBonuses>::Instance(), &boosters);
    Booster* profit = boosters.GetBooster(SectionType::Bricks, BoosterType::Profit);
    ASSERT_NE(profit, nullptr);
    profit->SetLevel(3);
    // 0.1 per level in this data, so level 3 gives 0.3.
    EXPECT_FLOAT_EQ(boosters.GetBonusMultiplier(profit), 0.3f);
    EXPECT_FLOAT_EQ(boosters.GetBonusMultiplierBySection(SectionType::Bricks, BoosterType::Profit),
                    0.3f);
    // Past 1 the fraction is handed on as it is; the sections apply it through its absolute value.
    boosters.GetBooster(SectionType::Bricks, BoosterType::Speed)->SetLevel(12);
    // SetLevel does not hold the level at the booster's maximum: 12 is kept here, although a
    // restore caps this same booster at 9.
    EXPECT_FLOAT_EQ(boosters.GetBonusMultiplierBySection(SectionType::Bricks, BoosterType::Speed),
                    1.2f);
    // The data has a discount for Rakes but none for Bricks. The lookup gives null, and both bonus
    // queries turn that into 0.
    EXPECT_EQ(boosters.GetBooster(SectionType::Bricks, BoosterType::Discount), nullptr);
    EXPECT_EQ(boosters.GetBonusMultiplierBySection(SectionType::Bricks, BoosterType::Discount), 0);
    EXPECT_EQ(boosters.GetBonusMultiplier(nullptr), 0);
}

TEST_F(BoostersControllerTest, AnUpgradePaysThePriceOfTheLevelBeforeIt) {
    Start();
    BoostersController& boosters = *world->boosters;
    world->wallet->AddDiamonds(20, false);
    Booster* profit = boosters.GetBooster(SectionType::Bricks, BoosterType::Profit);
    // The price follows the current level: 5 at level 0 and 8 at level 1, so two upgrades take 13
    // of the 20 diamonds and leave 7.
    EXPECT_EQ(boosters.GetUpgradePrice(profit), 5);
    boosters.Upgrade(profit);
    EXPECT_EQ(boosters.GetUpgradePrice(profit), 8);
    boosters.Upgrade(profit);
    EXPECT_EQ(profit->Level(), 2);
    EXPECT_EQ(world->wallet->Diamonds(), 7);
    EXPECT_EQ(events.seen, (std::vector<Booster*>{profit, profit}));
}

TEST_F(BoostersControllerTest, AtTheMaximumNoDiamondsAreTakenAndNothingIsAnnounced) {
    Start();
    BoostersController& boosters = *world->boosters;
    world->wallet->AddDiamonds(100, false);
    Booster* discount = boosters.GetBooster(SectionType::Rakes, BoosterType::Discount);
    EXPECT_TRUE(boosters.HasMaxLevel(discount)) << "maxLevel 0 is at its maximum from the start";
    boosters.Upgrade(discount);
    Booster* profit = boosters.GetBooster(SectionType::Bricks, BoosterType::Profit);
    // Level 5 is this booster's maximum. The wallet could pay, so it is the maximum that stops the
    // upgrade and not a lack of diamonds.
    profit->SetLevel(5);
    boosters.Upgrade(profit);
    boosters.Upgrade(nullptr);
    EXPECT_EQ(discount->Level(), 0);
    EXPECT_EQ(profit->Level(), 5);
    EXPECT_EQ(world->wallet->Diamonds(), 100);
    EXPECT_TRUE(events.seen.empty());
    // Null counts as not at its maximum, so code that upgrades must check for null separately, as
    // Upgrade(nullptr) above shows by doing nothing.
    EXPECT_FALSE(boosters.HasMaxLevel(nullptr));
}

TEST_F(BoostersControllerTest, TheStartRestoresByGuidAndTheSaveListsEveryBooster) {
    // "b-gone" matches no record in the data; it must be skipped without disturbing the entry
    // after it.
    world->save->SetData("boostersData", ordered_json::parse(R"({"boostersSaveData": [
        {"Guid": "b-gone", "Level": 4}, {"Guid": "b-bricks-speed", "Level": 3}]})"));
    EXPECT_TRUE(world->boosters->boostersList().empty());
    // Saving is allowed on purpose: writing the still empty list would wipe the stored levels, and
    // the speed booster would come back at 0 instead of 3.
    world->save->SetCanSave(true);
    world->save->ForceSave();  // before the first frame: nothing built, nothing overwritten
    world->engine().Frame();
    BoostersController& boosters = *world->boosters;
    EXPECT_EQ(boosters.GetBooster(SectionType::Bricks, BoosterType::Speed)->Level(), 3);
    EXPECT_EQ(boosters.GetBooster(SectionType::Bricks, BoosterType::Profit)->Level(), 0);

    world->save->ForceSave();
    ordered_json saved;
    ASSERT_TRUE(world->save->TryGetData("boostersData", saved));
    // Boosters come in record order, level 0 included, and the unknown "b-gone" is not carried
    // over.
    EXPECT_EQ(saved.dump(),
              R"({"boostersSaveData":[{"Guid":"b-bricks-profit","Level":0},)"
              R"({"Guid":"b-bricks-speed","Level":3},{"Guid":"b-rakes-discount","Level":0}]})");
}

TEST_F(BoostersControllerTest, ASavedLevelOutsideItsRangeIsRestoredInsideIt) {
    world->save->SetData("boostersData", ordered_json::parse(R"({"boostersSaveData": [
        {"Guid": "b-bricks-profit", "Level": -3}, {"Guid": "b-bricks-speed", "Level": 40}]})"));
    // The capture must exist before the frame, because the restore and its warnings happen inside
    // it.
    platform::LogCapture log;
    world->engine().Frame();
    BoostersController& boosters = *world->boosters;
    EXPECT_EQ(boosters.GetBooster(SectionType::Bricks, BoosterType::Profit)->Level(), 0);
    // 40 is cut to the speed booster's maximum of 9, and -3 above is raised to 0, with one warning
    // for each.
    EXPECT_EQ(boosters.GetBooster(SectionType::Bricks, BoosterType::Speed)->Level(), 9);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
}

}  // namespace
