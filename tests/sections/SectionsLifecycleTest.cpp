/*
 * Follows sections through their life in a loaded level: purchase, upgrades, model swaps, saving,
 * restoring and the reset for the next resort. The registry is the entry point: its calls change a
 * section's levels, which opens stands or replaces the model, and raise events that the fixture
 * records in events_. Take hands over the recorded events and empties the list, so a check covers
 * what happened since the previous Take. Records are written on PrepareSaveData and read by the
 * load after a Restart, so tests with stored levels add the save controller before LoadLevel.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/EventsController.h"
#include "core/RaycastInputControllerEvent.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "platform/log/Log.h"
#include "sections/BeltLift.h"
#include "sections/IProgressableObjective.h"
#include "sections/SectionsTestWorld.h"
#include "support/AnalyticsRecorder.h"

namespace sectionstest {
namespace {

using Brimvale::EventsController;
using Brimvale::Components::SectionLifts;
using Brimvale::Components::SectionParkEntrance;
using Brimvale::Components::SectionUniversal;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Controllers::Project::SaveController;
using enum SectionsControllerEvent;
using Raised = std::vector<std::pair<SectionsControllerEvent, SectionBase*>>;

TEST_F(SectionsTest, OperationsRaiseTheirEventsInOrder) {
    platform::LogCapture capture;
    // The recorder has to exist before LoadLevel, because the load itself buys the entrance and
    // reports it.
    testsupport::AnalyticsRecorder analytics(engine());
    SectionsController& registry = LoadLevel();
    SectionBase& entrance = Entrance();
    // The entrance is bought on every load, before the registry announces itself.
    EXPECT_EQ(events_.Take(), (Raised{{SectionBought, &entrance}, {SectionsLoaded, nullptr}}));

    SectionUniversal& bricks = Bricks();
    SectionLifts& lifts = Lifts();
    registry.BuySection(&bricks);
    EXPECT_EQ(events_.Take(), (Raised{{SectionBought, &bricks}}));
    // Both services hear of each purchase, by the section type's name.
    const std::vector<std::string> bought{"SectionBought_ParkEntrance", "SectionBought_Bricks"};
    EXPECT_EQ(analytics.DesignEvents(), bought);
    EXPECT_EQ(analytics.EventNames(), bought);
    registry.BuySection(&bricks);  // a second purchase is refused
    EXPECT_TRUE(events_.Take().empty());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "already bought"));
    // The refused purchase must not build the model again, as that would retire the first one.
    EXPECT_EQ(bricks.RetiredLevelObjects().size(), 0u);

    registry.UpgradeProfitsLevel(&bricks);
    // The order differs by operation: profit, stands and queue upgrades raise SectionUpgraded
    // first, processing upgrades raise it last. A listener to SectionUpgraded cannot rely on the
    // specific event having been raised already.
    EXPECT_EQ(events_.Take(),
              (Raised{{SectionUpgraded, &bricks}, {SectionProfitUpgraded, &bricks}}));
    registry.UpgradeStandsLevel(&bricks);
    EXPECT_EQ(events_.Take(),
              (Raised{{SectionUpgraded, &bricks}, {SectionStandsUpgraded, &bricks}}));
    registry.UpgradeProcessingLevel(&bricks);
    EXPECT_EQ(events_.Take(),
              (Raised{{SectionProcessingUpgraded, &bricks}, {SectionUpgraded, &bricks}}));
    registry.UpgradeProcessingLevel(&Entrance(), 1);
    EXPECT_EQ(events_.Take(),
              (Raised{{SectionProcessingUpgraded, &entrance}, {SectionUpgraded, &entrance}}));
    registry.UpgradeLiftsQueueLevel(&lifts);
    EXPECT_EQ(events_.Take(),
              (Raised{{SectionUpgraded, &lifts}, {LiftsQueueLevelUpgraded, &lifts}}));

    // At the maximum the level stays, the events are raised all the same.
    registry.UpgradeProcessingLevel(&bricks);
    // That upgrade took the level from 2 to its maximum of 3. Its events are dropped so that the
    // next Take shows just those of the upgrade without effect.
    events_.Take();
    registry.UpgradeProcessingLevel(&bricks);
    EXPECT_EQ(bricks.ProcessingLevel(), 3);
    EXPECT_EQ(events_.Take(),
              (Raised{{SectionProcessingUpgraded, &bricks}, {SectionUpgraded, &bricks}}));
    // An index with no stand behind it still raises both events, so a listener cannot take them as
    // proof that a level changed.
    registry.UpgradeProcessingLevel(&Entrance(), 5);  // no such stand
    EXPECT_EQ(events_.Take().size(), 2u);

    registry.ChangeCurrentSelectedSection(&lifts);
    EXPECT_EQ(registry.CurrentSelectedSection(), &lifts);
    // The event carries no section; a listener has to read the new one from
    // CurrentSelectedSection.
    EXPECT_EQ(events_.Take(), (Raised{{CurrentSelectedSectionChanged, nullptr}}));
}

TEST_F(SectionsTest, ATappedSectionBecomesTheSelectedOne) {
    SectionsController& registry = LoadLevel();
    using Brimvale::Controllers::RaycastInputControllerEvent;
    // The payload is cast to SectionBase*, so it has the base type whatever the class of the
    // tapped section.
    EventsController::TriggerEvent(RaycastInputControllerEvent::SectionClicked,
                                   static_cast<SectionBase*>(&Rakes()));
    EXPECT_EQ(registry.CurrentSelectedSection(), &Rakes());
    // The accepted tap raised an event of its own. Dropping it lets the last check show that an
    // int, a null section and an absent payload raise none.
    events_.Take();
    // Anything but a section changes nothing.
    EventsController::TriggerEvent(RaycastInputControllerEvent::SectionClicked, 7);
    EventsController::TriggerEvent(RaycastInputControllerEvent::SectionClicked,
                                   static_cast<SectionBase*>(nullptr));
    EventsController::TriggerEvent(RaycastInputControllerEvent::SectionClicked);
    EXPECT_EQ(registry.CurrentSelectedSection(), &Rakes());
    EXPECT_TRUE(events_.Take().empty());
}

TEST_F(SectionsTest, ProfitMilestonesSwapTheModelAndRetireTheOldOneInvisibly) {
    SectionsController& registry = LoadLevel();
    SectionUniversal& bricks = Bricks();
    platform::GameObject* plot = bricks.NotBoughtObject();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->name(), "PlotBricks");
    EXPECT_EQ(plot->transform().parent(), &bricks.transform());
    EXPECT_TRUE(plot->activeSelf());
    EXPECT_EQ(bricks.CurrentLevelObject(), nullptr);
    EXPECT_EQ(Rakes().NotBoughtObject(), nullptr);  // no plot authored

    registry.BuySection(&bricks);
    // The plot is switched off, not destroyed, so the pointer taken before the purchase can still
    // be read.
    EXPECT_FALSE(plot->activeSelf());
    platform::GameObject* first = bricks.CurrentLevelObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "ModelBricks1");
    EXPECT_EQ(first->transform().parent(), &bricks.transform());
    EXPECT_TRUE(AllRenderersEnabled(*first, true));

    registry.UpgradeProfitsLevel(&bricks);  // level 2: same milestone
    EXPECT_EQ(bricks.CurrentLevelObject(), first);
    EXPECT_TRUE(bricks.RetiredLevelObjects().empty());

    registry.UpgradeProfitsLevel(&bricks);  // level 3: the next milestone
    platform::GameObject* second = bricks.CurrentLevelObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name(), "ModelBricks3");
    EXPECT_TRUE(AllRenderersEnabled(*second, true));
    ASSERT_EQ(bricks.RetiredLevelObjects(), std::vector<platform::GameObject*>{first});
    // The old model is made invisible by its renderers alone. It is neither destroyed nor
    // detached, so pointers to it and to its spots stay valid.
    EXPECT_TRUE(AllRenderersEnabled(*first, false));  // the inactive detail included
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(first->transform().parent(), &bricks.transform());
    // The list of spots has to move over with the swap; an entry left from the old model would
    // lead clients to an invisible stand.
    for (const auto* spot : bricks.ProgressableObjectives()) {
        EXPECT_TRUE(spot->ObjectiveObject().transform().IsChildOf(second->transform()));
    }

    // Level 5's model does not exist: the current one stays.
    registry.UpgradeProfitsLevel(&bricks);
    registry.UpgradeProfitsLevel(&bricks);
    EXPECT_EQ(bricks.ProfitLevel(), 5);
    EXPECT_EQ(bricks.CurrentLevelObject(), second);
    // Engines commonly put destruction off to the end of a frame, so some frames pass before the
    // retired model is checked again.
    world().Frames(3);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(bricks.RetiredLevelObjects().size(), 1u);

    platform::LogCapture capture;
    registry.BuySection(&Bare());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Level model data not found"));
    EXPECT_EQ(Bare().CurrentLevelObject(), nullptr);
    // A missing model does not undo the purchase. An error is logged and CurrentLevelObject stays
    // null, which code handling bought sections has to allow for.
    EXPECT_TRUE(Bare().IsBought());
}

TEST_F(SectionsTest, StandSpotsFollowTheStandsLevel) {
    SectionsController& registry = LoadLevel();
    SectionUniversal& bricks = Bricks();
    registry.BuySection(&bricks);
    // Stands level n opens the first n of the five spots; the others exist but are inactive.
    EXPECT_EQ(ActiveStands(bricks), (std::vector<bool>{true, false, false, false, false}));
    registry.UpgradeStandsLevel(&bricks);
    registry.UpgradeStandsLevel(&bricks);
    EXPECT_EQ(ActiveStands(bricks), (std::vector<bool>{true, true, true, false, false}));
    // The position in the list is also the stand index, so per-stand data can be matched to spots
    // by position.
    for (size_t i = 0; i < bricks.ProgressableObjectives().size(); ++i) {
        EXPECT_EQ(bricks.ProgressableObjectives()[i]->StandIndex(), static_cast<int>(i));
    }
    registry.UpgradeStandsLevel(&bricks);
    EXPECT_EQ(ActiveStands(bricks), (std::vector<bool>{true, true, true, true, false}));
    // Kept before the swap, because afterwards ProgressableObjectives gives the spots of the new
    // model.
    const auto first = bricks.ProgressableObjectives();
    // The next model opens as many stands; the old spots take no new clients.
    registry.UpgradeProfitsLevel(&bricks);
    registry.UpgradeProfitsLevel(&bricks);
    EXPECT_EQ(bricks.CurrentLevelObject()->name(), "ModelBricks3");
    EXPECT_EQ(ActiveStands(bricks), (std::vector<bool>{true, true, true, true, false}));
    // Spots are compared index by index: the old one is marked unused, the new one is initialized
    // and free. This holds for the closed fifth stand as well, so a later upgrade can open it.
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i]->IsMarkedUnused());
        EXPECT_FALSE(bricks.ProgressableObjectives()[i]->IsMarkedUnused());
        EXPECT_TRUE(bricks.ProgressableObjectives()[i]->IsInitialized());
    }
    EXPECT_TRUE(bricks.PreviousModelProgressableObjectivesStillBusy().empty()) << "none was busy";
    // Three upgrades from level 4 would give 7; the level stops at 5.
    for (int i = 0; i < 3; ++i) {
        registry.UpgradeStandsLevel(&bricks);
    }
    EXPECT_EQ(bricks.StandsLevel(), 5);
    EXPECT_EQ(ActiveStands(bricks), std::vector<bool>(5, true));

    // A new game's entrance: one stand at processing level 1.
    SectionParkEntrance& entrance = Entrance();
    EXPECT_EQ(ActiveStands(entrance), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(std::vector<int32_t>(entrance.ProcessingLevels().begin(),
                                   entrance.ProcessingLevels().end()),
              std::vector<int32_t>(5, 1));
}

TEST_F(SectionsTest, LiftsAreBoughtAtTheirPriceAndGrowWithinTheirTracks) {
    SectionsController& registry = LoadLevel();
    SectionLifts& lifts = Lifts();
    EXPECT_FALSE(lifts.IsBought());
    // 700 is the buying price. The price of the stands track applies once the lifts are bought.
    EXPECT_EQ(SectionsController::GetLiftsStandUpgradePrice(&lifts), 700);
    registry.BuySection(&lifts);
    platform::GameObject* first = lifts.CurrentLevelObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "ModelLifts1");
    EXPECT_EQ(ActiveStands(lifts), (std::vector<bool>{true, false, false, false, false}));
    const auto* belt = first->GetComponentInChildren<Brimvale::Components::BeltLift>();
    ASSERT_NE(belt, nullptr);
    // Both locators must be set and must lead to different objects. Checking the names Board and
    // Top also catches the two being swapped, which the null checks would not.
    ASSERT_NE(belt->UseLocator(), nullptr);
    ASSERT_NE(belt->EndLocator(), nullptr);
    EXPECT_EQ(belt->UseLocator()->gameObject().name(), "Board");
    EXPECT_EQ(belt->EndLocator()->gameObject().name(), "Top");

    registry.UpgradeProcessingLevel(&lifts);  // 2: same milestone
    EXPECT_EQ(lifts.CurrentLevelObject(), first);
    // The lifts have no profit level, so their milestones and models follow the processing level
    // instead.
    registry.UpgradeProcessingLevel(&lifts);  // 3: the next model
    platform::GameObject* second = lifts.CurrentLevelObject();
    EXPECT_EQ(second->name(), "ModelLifts3");
    EXPECT_TRUE(AllRenderersEnabled(*first, false));
    // A swap needs a different model, not just another milestone: level 4 keeps ModelLifts3, and
    // the call after it finds the maximum. One model is therefore retired in all.
    registry.UpgradeProcessingLevel(&lifts);  // 4: a milestone with the same model
    registry.UpgradeProcessingLevel(&lifts);  // the highest milestone is the maximum
    EXPECT_EQ(lifts.ProcessingLevel(), 4);
    EXPECT_EQ(lifts.CurrentLevelObject(), second);
    EXPECT_EQ(lifts.RetiredLevelObjects().size(), 1u);

    // Twelve upgrades from level 1 would give 13; the track stops at 10. The price query still
    // answers 1000 there, so HasMaxLiftsQueueLevel has to be asked before an upgrade is offered.
    for (int i = 0; i < 12; ++i) {
        registry.UpgradeLiftsQueueLevel(&lifts);
    }
    EXPECT_EQ(lifts.QueueLevel(), 10);  // one level per price of the queue track
    EXPECT_TRUE(SectionsController::HasMaxLiftsQueueLevel(&lifts));
    EXPECT_EQ(SectionsController::GetLiftsQueueUpgradePrice(&lifts), 1000);

    // Three upgrades from level 1 end at 3 because the track does, although the model has five
    // spots. The last two stay closed.
    registry.UpgradeStandsLevel(&lifts);
    registry.UpgradeStandsLevel(&lifts);
    registry.UpgradeStandsLevel(&lifts);
    EXPECT_EQ(lifts.StandsLevel(), 3);
    EXPECT_EQ(ActiveStands(lifts), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(SectionsTest, LevelsAreSavedUnderEachGuidAndRestoredAfterARestart) {
    auto& save = AddSave();
    SectionsController& registry = LoadLevel();
    registry.BuySection(&Bricks());
    registry.UpgradeProfitsLevel(&Bricks());
    registry.UpgradeProfitsLevel(&Bricks());
    registry.UpgradeStandsLevel(&Bricks());
    registry.UpgradeProcessingLevel(&Bricks());
    registry.UpgradeProfitsLevel(&Entrance());
    registry.UpgradeStandsLevel(&Entrance());
    registry.UpgradeStandsLevel(&Entrance());
    registry.UpgradeProcessingLevel(&Entrance(), 1);
    registry.UpgradeProcessingLevel(&Entrance(), 1);
    registry.BuySection(&Lifts());
    registry.UpgradeProcessingLevel(&Lifts());
    registry.UpgradeLiftsQueueLevel(&Lifts());
    EventsController::TriggerEvent(
        Brimvale::Controllers::Project::SaveControllerEvent::PrepareSaveData);

    // ordered_json keeps the order in which the keys were inserted, so the dumped text checks the
    // order of the keys along with their values. A record that is not found fails the test with
    // its guid.
    auto record = [&save](const char* guid) {
        nlohmann::ordered_json value;
        EXPECT_TRUE(save.TryGetData(guid, value)) << guid;
        return value.dump();
    };
    EXPECT_EQ(record("sec-bricks"),
              R"({"IsBought":true,"ProfitLevel":3,"StandsLevel":2,"ProcessingLevel":2})");
    // The entrance stores no IsBought, as it is bought on every load. The two upgrades of stand 1
    // give the 3 at index 1.
    EXPECT_EQ(record("sec-entrance"),
              R"({"ProfitLevel":2,"StandsLevel":3,"ProcessingLevels":[1,3,1,1,1]})");
    EXPECT_EQ(record("sec-lifts"),
              R"({"IsBought":true,"ProcessingLevel":2,"StandsLevel":1,"QueueLevel":2})");
    // A section that was not touched writes a record too, with its starting levels.
    EXPECT_EQ(record("sec-rakes"),
              R"({"IsBought":false,"ProfitLevel":1,"StandsLevel":1,"ProcessingLevel":1})");

    // A record of a section this build no longer has, a damaged record and a missing one.
    save.SetData("sec-removed", nlohmann::ordered_json{{"IsBought", true}, {"ProfitLevel", 9}});
    // Text in place of a number spoils the record as a whole: IsBought is true in it, yet the
    // rakes are expected to be unbought after the load.
    save.SetData("sec-rakes", nlohmann::ordered_json{{"IsBought", true}, {"ProfitLevel", "high"}});
    save.SetData("sec-bare", nlohmann::ordered_json());
    Restart();
    events_.Take();
    // Set up before the load, because the damaged record is reported while the sections are
    // restored.
    platform::LogCapture capture;
    LoadLevel();
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "\"sec-rakes\""));

    SectionUniversal& bricks = Bricks();
    EXPECT_TRUE(bricks.IsBought());
    EXPECT_EQ(bricks.ProfitLevel(), 3);
    EXPECT_EQ(bricks.StandsLevel(), 2);
    EXPECT_EQ(bricks.ProcessingLevel(), 2);
    // A bought section is built straight at its milestone, without a plot or a swap.
    ASSERT_NE(bricks.CurrentLevelObject(), nullptr);
    EXPECT_EQ(bricks.CurrentLevelObject()->name(), "ModelBricks3");
    EXPECT_TRUE(bricks.RetiredLevelObjects().empty());
    EXPECT_EQ(bricks.NotBoughtObject(), nullptr);
    EXPECT_EQ(ActiveStands(bricks), (std::vector<bool>{true, true, false, false, false}));

    SectionParkEntrance& entrance = Entrance();
    EXPECT_TRUE(entrance.IsBought());
    EXPECT_EQ(entrance.ProfitLevel(), 2);
    EXPECT_EQ(entrance.StandsLevel(), 3);
    EXPECT_EQ(entrance.ProcessingLevels()[1], 3);
    // The entrance has its second model at profit level 2 already, while bricks keep their first
    // one until level 3.
    EXPECT_EQ(entrance.CurrentLevelObject()->name(), "ModelEntrance2");
    // Only the entrance is bought again on load.
    EXPECT_EQ(events_.Take(), (Raised{{SectionBought, &entrance}, {SectionsLoaded, nullptr}}));

    // Bricks and lifts came back bought without raising SectionBought. A listener that needs
    // restored purchases has to look at the sections on SectionsLoaded.
    SectionLifts& lifts = Lifts();
    EXPECT_TRUE(lifts.IsBought());
    EXPECT_EQ(lifts.ProcessingLevel(), 2);
    EXPECT_EQ(lifts.QueueLevel(), 2);
    // Processing level 2 lies below the lifts' milestone at 3, so the first model is the right
    // one.
    EXPECT_EQ(lifts.CurrentLevelObject()->name(), "ModelLifts1");

    // Both are back at the starting state, the rakes after a damaged record and the bare section
    // after a null one. Neither kept the other sections from being restored.
    for (SectionUniversal* initial : {&Rakes(), &Bare()}) {
        EXPECT_FALSE(initial->IsBought());
        EXPECT_EQ(initial->ProfitLevel(), 1);
        EXPECT_EQ(initial->CurrentLevelObject(), nullptr);
    }
}

TEST_F(SectionsTest, ASavedEntranceListOfAnyLengthRestoresSafely) {
    SaveController& save = AddSave();
    // One entry for five stands: the absent ones are filled up with level 1, including the second
    // stand that StandsLevel 2 opens.
    save.SetData("sec-entrance",
                 nlohmann::ordered_json::parse(
                     R"({"ProfitLevel":1,"StandsLevel":2,"ProcessingLevels":[4]})"));
    LoadLevel();
    EXPECT_EQ(std::vector<int32_t>(Entrance().ProcessingLevels().begin(),
                                   Entrance().ProcessingLevels().end()),
              (std::vector<int32_t>{4, 1, 1, 1, 1}));
    Restart();
    // The reference taken above dates from before the restart, so the controller is fetched again.
    // The list now has seven entries; the two 9s past the fifth are dropped.
    Brimvale::Controllers::Project::SaveController::Instance()->SetData(
        "sec-entrance",
        nlohmann::ordered_json::parse(
            R"({"ProfitLevel":1,"StandsLevel":1,"ProcessingLevels":[2,2,2,2,2,9,9]})"));
    LoadLevel();
    EXPECT_EQ(std::vector<int32_t>(Entrance().ProcessingLevels().begin(),
                                   Entrance().ProcessingLevels().end()),
              std::vector<int32_t>(5, 2));
}

// Each value is limited on its own, so one bad number does not reset the other levels of its
// section.
TEST_F(SectionsTest, SavedLevelsOutsideTheirTracksAreRestoredInsideThem) {
    SaveController& save = AddSave();
    auto set = [&save](const char* guid, const char* json) {
        save.SetData(guid, nlohmann::ordered_json::parse(json));
    };
    set("sec-bricks",
        R"({"IsBought":true,"ProfitLevel":999,"StandsLevel":0,"ProcessingLevel":-3})");
    set("sec-entrance", R"({"ProfitLevel":-1,"StandsLevel":9,"ProcessingLevels":[0,99,2]})");
    set("sec-lifts", R"({"IsBought":true,"ProcessingLevel":50,"StandsLevel":7,"QueueLevel":-2})");
    platform::LogCapture capture;
    SectionsController& registry = LoadLevel();

    // 999 comes down to the top of the profit track, while the 0 and -3 of the other two tracks
    // come up to 1, the lowest level.
    EXPECT_TRUE(registry.HasMaxLevel(&Bricks()));
    EXPECT_EQ(Bricks().StandsLevel(), 1);
    EXPECT_EQ(Bricks().ProcessingLevel(), 1);
    // A positive price shows that the restored level points into the price track.
    EXPECT_GT(registry.GetProfitUpgradeCost(&Entrance()), 0);
    EXPECT_EQ(Entrance().ProfitLevel(), 1);
    EXPECT_EQ(Entrance().StandsLevel(), 5);
    // Limiting and filling up work together: 0 becomes 1, 99 becomes the maximum of 10, 2 stays,
    // and the two absent stands get 1.
    EXPECT_EQ(std::vector<int32_t>(Entrance().ProcessingLevels().begin(),
                                   Entrance().ProcessingLevels().end()),
              (std::vector<int32_t>{1, 10, 2, 1, 1}));
    EXPECT_TRUE(registry.HasMaxProcessingLevel(&Lifts()));
    EXPECT_EQ(Lifts().StandsLevel(), 3);
    EXPECT_EQ(Lifts().QueueLevel(), 1);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "ProfitLevel of section"));
    // Bricks and lifts have three values out of range each and the entrance has four. The valid 2
    // and the filled-up stands give no warning, so the sum is 10.
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 10) << "one warning per value";
}

TEST_F(SectionsTest, ResettingForTheNextResortPutsEveryTrackBackToItsStart) {
    SectionsController& registry = LoadLevel();
    // Each track of the three sections is moved off its start first, so a reset that leaves one
    // out is noticed.
    registry.BuySection(&Bricks());
    registry.UpgradeProfitsLevel(&Bricks());
    registry.UpgradeStandsLevel(&Bricks());
    registry.UpgradeProcessingLevel(&Bricks());
    registry.UpgradeProfitsLevel(&Entrance());
    registry.UpgradeStandsLevel(&Entrance());
    registry.UpgradeProcessingLevel(&Entrance(), 0);
    registry.BuySection(&Lifts());
    registry.UpgradeLiftsQueueLevel(&Lifts());
    registry.UpgradeProcessingLevel(&Lifts());
    registry.UpgradeStandsLevel(&Lifts());

    // As the wallet's reset finds it: sections first.
    auto resets =
        engine().FindObjectsByType<Brimvale::Controllers::Gameplay::IResortProgressReset>();
    // The lookup goes by interface, so the test relies on a single implementer in this world; with
    // a second one resets[0] could be something else.
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0]->ResetOrder(), 0);
    resets[0]->ResetForNextResort();

    EXPECT_FALSE(Bricks().IsBought());
    EXPECT_EQ(Bricks().ProfitLevel(), 1);
    EXPECT_EQ(Bricks().StandsLevel(), 1);
    EXPECT_EQ(Bricks().ProcessingLevel(), 1);
    // Bricks and lifts lose their purchase, but the entrance must be bought when the reset is
    // done. Its levels go back to 1 all the same.
    EXPECT_TRUE(Entrance().IsBought());  // bought on start
    EXPECT_EQ(Entrance().ProfitLevel(), 1);
    EXPECT_EQ(Entrance().StandsLevel(), 1);
    EXPECT_EQ(Entrance().ProcessingLevels()[0], 1);
    EXPECT_FALSE(Lifts().IsBought());
    EXPECT_EQ(Lifts().QueueLevel(), 1);
    EXPECT_EQ(Lifts().ProcessingLevel(), 1);
    EXPECT_EQ(Lifts().StandsLevel(), 1);
}

TEST_F(SectionsTest, DisplayOrderPutsUnlistedTypesFirstAndWalksBoughtAttractions) {
    SectionsController& registry = LoadLevel();
    SectionBase* bricks = &Bricks();
    SectionBase* rakes = &Rakes();
    SectionBase* lifts = &Lifts();
    SectionBase* bare = &Bare();
    SectionBase* entrance = &Entrance();
    EXPECT_EQ(registry.Sections(),
              (std::vector<SectionBase*>{bricks, rakes, lifts, bare, entrance}));
    // The unlisted bare section and entrance come first and keep the order they have in Sections;
    // the listed lifts, bricks and rakes follow.
    EXPECT_EQ(registry.SectionsSorted(),
              (std::vector<SectionBase*>{bare, entrance, lifts, bricks, rakes}));
    EXPECT_EQ(registry.GetPreviousSection(bare), nullptr);
    // GetPreviousSection also counts sections that are not bought, as the lifts are not at this
    // point.
    EXPECT_EQ(registry.GetPreviousSection(bricks), lifts);

    EXPECT_EQ(registry.GetSectionByType<SectionLifts>(SectionType::Lifts), lifts);
    // The type is found but the class does not match, so the answer is null and not a wrongly cast
    // pointer.
    EXPECT_EQ(registry.GetSectionByType<SectionUniversal>(SectionType::Lifts), nullptr);
    EXPECT_EQ(registry.GetSectionByType(SectionType::Pushups), nullptr);

    registry.BuySection(bricks);
    EXPECT_EQ(registry.GetNextUniversalSection(bricks), nullptr);  // the rakes are not bought
    EXPECT_EQ(registry.GetNextUniversalSection(rakes), nullptr);
    registry.BuySection(rakes);
    registry.BuySection(bare);
    // The walk passes over the entrance and the lifts, which lie between these two in display
    // order but are not universal sections.
    EXPECT_EQ(registry.GetNextUniversalSection(bare), bricks);
    EXPECT_EQ(registry.GetNextUniversalSection(bricks), rakes);
    EXPECT_EQ(registry.GetNextUniversalSection(rakes), nullptr);
    EXPECT_EQ(registry.GetPreviousUniversalSection(rakes), bricks);
    EXPECT_EQ(registry.GetPreviousUniversalSection(bare), nullptr);
    // Starting from a section that is not universal gives null, although the bought bare section
    // stands before the entrance.
    EXPECT_EQ(registry.GetPreviousUniversalSection(entrance), nullptr);
}

}  // namespace
}  // namespace sectionstest
