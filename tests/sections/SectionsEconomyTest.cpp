/*
 * Pins the numbers that SectionsController computes from a section's levels and from the
 * controllers in the world: profit, processing time, earnings, customers served, prices and
 * milestones. Most tests load the level and then add boosters, epic upgrades or settings step by
 * step, so an expectation depends on what was set above it. Without a controller its bonus simply
 * does not apply, and a missing track answers -1, 0 or false depending on the query.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "sections/SectionsTestWorld.h"

namespace sectionstest {
namespace {

using Brimvale::Controllers::Gameplay::SectionsController;

TEST_F(SectionsTest, ProfitMultipliesLevelBoosterMilestonesResortGuardianInThatOrder) {
    SectionsController& registry = LoadLevel();
    auto& bricks = Bricks();
    registry.BuySection(&bricks);
    registry.UpgradeProfitsLevel(&bricks);
    registry.UpgradeProfitsLevel(&bricks);
    // No controllers: (10 + 2 x 2) x milestone product 2.
    EXPECT_DOUBLE_EQ(SectionsController::GetProfit(&bricks), 28);

    auto& boosters = AddBoosters();
    // The booster gives 28 x 1.25 = 35. The larger Rakes bonus is set to show that another
    // section's booster does not count.
    boosters.bonuses[{SectionType::Bricks, BoosterType::Profit}] = 0.25f;
    boosters.bonuses[{SectionType::Rakes, BoosterType::Profit}] = 0.5f;
    EXPECT_DOUBLE_EQ(SectionsController::GetProfit(&bricks), 35);

    auto& epic = AddEpicUpgrades();
    epic.guardBought = true;  // the default guardian factor without global settings
    // The guardian doubles 35 to 70 without global settings; with them the factor is 4 and 35
    // becomes 140.
    EXPECT_DOUBLE_EQ(SectionsController::GetProfit(&bricks), 70);
    AddGlobalSettings();
    EXPECT_DOUBLE_EQ(SectionsController::GetProfit(&bricks), 140);

    epic.bonuses[EpicUpgradeType::HigherTemperature] = 0.5f;
    AddResorts(0);  // first resort: x3, temperature x1.5
    EXPECT_DOUBLE_EQ(SectionsController::GetProfit(&bricks), 630);

    // 1 + b is formed in 32 bits before it is widened.
    boosters.bonuses[{SectionType::Bricks, BoosterType::Profit}] = 0.1f;
    const double widened = static_cast<double>(1.0f + 0.1f);
    // EXPECT_EQ compares exactly, so the order of the factors matters: floating-point products can
    // differ in the last bit when they are regrouped.
    EXPECT_EQ(SectionsController::GetProfit(&bricks), 14 * widened * 2 * 4.5 * 4);
    EXPECT_NE(widened, 1.0 + static_cast<double>(0.1f));

    EXPECT_EQ(SectionsController::GetProfit(nullptr), 0);
    EXPECT_EQ(SectionsController::GetProfit(&Bare()), 0);
    // The entrance is bought on load, so the total has two parts here; the unbought sections add
    // nothing.
    EXPECT_DOUBLE_EQ(registry.GetTotalProfit(), SectionsController::GetProfit(&bricks) +
                                                    SectionsController::GetProfit(&Entrance()));
}

TEST_F(SectionsTest, ProcessingTimeAppliesStaffTrainingManagersAndSpeedBoosters) {
    SectionsController& registry = LoadLevel();
    auto& bricks = Bricks();
    auto& entrance = Entrance();
    auto& lifts = Lifts();
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&bricks), 10);
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&lifts), 6);
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&entrance, 0), 4);

    auto& epic = AddEpicUpgrades();
    auto& boosters = AddBoosters();
    // A bonus record missing (-1) is no bonus.
    epic.bonuses[EpicUpgradeType::StaffTraining] = -1;
    epic.managers[SectionType::Bricks] = -1;
    // Taken as a plain number, -1 would double the time through 1 - (-1) = 2.
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&bricks), 10);

    // From here the bonuses multiply: 10 x 0.8 = 8, then x 0.5 = 4, then x 0.75 = 3. The Rakes
    // manager's 0.9 stays out.
    epic.bonuses[EpicUpgradeType::StaffTraining] = 0.2f;
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&bricks), 8);
    epic.managers[SectionType::Bricks] = 0.5f;
    epic.managers[SectionType::Rakes] = 0.9f;
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&bricks), 4);
    boosters.bonuses[{SectionType::Bricks, BoosterType::Speed}] = 0.25f;
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&bricks), 3);
    // abs(1 - v): a speed bonus above 1 does not make the time negative.
    boosters.bonuses[{SectionType::Bricks, BoosterType::Speed}] = 1.5f;
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&bricks), 2);
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTimeWithFastProgressBonus(&bricks), 2);

    // The lifts take managers and speed boosters too; the entrance only staff training.
    epic.managers[SectionType::Lifts] = 0.5f;
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&lifts), 6 * 0.8f * 0.5f);
    // These two bonuses must have no effect on the entrance: stand 2 is expected at 60 / 22.5 x
    // 0.8, about 2.13 seconds, with staff training alone.
    epic.managers[SectionType::ParkEntrance] = 0.5f;
    boosters.bonuses[{SectionType::ParkEntrance, BoosterType::Speed}] = 0.5f;
    registry.UpgradeProcessingLevel(&entrance, 2);
    registry.UpgradeProcessingLevel(&entrance, 2);
    // 60 / (15 + 0.25 x 15 x 2) at level 3, then staff training.
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&entrance, 2), 60.0f / 22.5f * 0.8f);
    // Both upgrades went to stand 2, so stand 1 is still at level 1 with its 4 seconds.
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&entrance, 1), 4 * 0.8f);

    EXPECT_EQ(SectionsController::GetProcessingTime(&Bare()), -1);
    EXPECT_EQ(SectionsController::GetProcessingTime(&entrance, 5), -1);
    // An index outside the stands answers -1 like a missing track, so a caller has to test for it
    // before dividing by the time.
    EXPECT_EQ(SectionsController::GetProcessingTime(&entrance, -1), -1);
    // The cast gives the null pointer a type, which fixes the overload that is called.
    EXPECT_EQ(SectionsController::GetProcessingTime(
                  static_cast<const Brimvale::Components::IUniteProgressableSection*>(nullptr)),
              -1);
}

// The tutorial's record as the entrance reads it.
class TestTutorial : public platform::Component,
                     public Brimvale::Controllers::Gameplay::ITutorialProgress {
public:
    // The defaults describe the case with the longer time: the client is at the entrance and the
    // step is not completed.
    bool firstClientAtEntrance = true;
    bool entranceStepDone = false;
    // Other step types answer false even when the flag is set, so asking for the wrong step would
    // show up as 8 seconds where 4 are expected.
    bool IsStepCompleted(Brimvale::Controllers::TutorialStepType type) const override {
        return type == Brimvale::Controllers::TutorialStepType::FollowClientGoToEntrance &&
               entranceStepDone;
    }
    bool IsFirstClientAtEntrance() const override { return firstClientAtEntrance; }
};

TEST_F(SectionsTest, TheTutorialsFirstClientTakesEightSecondsAtTheEntrance) {
    LoadLevel();
    auto& entrance = Entrance();
    auto& tutorial = world().Create("tutorial").AddComponent<TestTutorial>();
    struct Case {
        bool atEntrance, stepDone;
        float seconds;
    };
    // Both conditions must hold for the eight seconds; if either falls away, the entrance is back
    // at 4. The same component is changed between the cases, so the time has to be worked out on
    // each call.
    for (const Case& expected :
         {Case{true, false, 8}, Case{true, true, 4}, Case{false, false, 4}}) {
        tutorial.firstClientAtEntrance = expected.atEntrance;
        tutorial.entranceStepDone = expected.stepDone;
        EXPECT_FLOAT_EQ(SectionsController::GetProcessingTime(&entrance, 0), expected.seconds)
            << expected.atEntrance << expected.stepDone;
    }
}

TEST_F(SectionsTest, EarningsAndCustomersPerSectionAndForTheResort) {
    SectionsController& registry = LoadLevel();
    auto& bricks = Bricks();
    auto& entrance = Entrance();
    EXPECT_EQ(bricks.GetEarnPerSecond(), 0);  // not bought
    registry.BuySection(&bricks);
    registry.UpgradeStandsLevel(&bricks);
    // Stands level 3 opens stand 2, the one whose processing is raised twice below, so the open
    // stands do not share one time.
    registry.UpgradeStandsLevel(&entrance);
    registry.UpgradeStandsLevel(&entrance);
    registry.UpgradeProcessingLevel(&entrance, 2);
    registry.UpgradeProcessingLevel(&entrance, 2);
    registry.BuySection(&Lifts());

    // 10 per 10 s on two stands; the entrance's three stands at 4 s, 4 s and 60 / 22.5 s.
    EXPECT_DOUBLE_EQ(bricks.GetEarnPerSecond(), 2);
    // A client at the entrance brings 1, so the stands give 1/4 + 1/4 + 22.5/60 = 0.875 per
    // second.
    EXPECT_NEAR(entrance.GetEarnPerSecond(), 0.25 + 0.25 + 0.375, 1e-6);
    // The bought lifts are not part of this sum: they serve customers but add no earnings.
    const double all = 2 + entrance.GetEarnPerSecond();
    EXPECT_DOUBLE_EQ(registry.GetMoneyEarningsPerSecond(SectionType::Bricks), 2);
    // The resort's figure is scaled, 2.875 x 0.25 = 0.71875, while that of a single section is
    // not. Global settings raise the factor to one half further down.
    EXPECT_DOUBLE_EQ(registry.GetMoneyEarningsPerSecond(SectionType::None), all * 0.25);
    // A type without a bought section answers the whole resort's figure.
    EXPECT_DOUBLE_EQ(registry.GetMoneyEarningsPerSecond(SectionType::Rakes), all * 0.25);
    EXPECT_DOUBLE_EQ(registry.GetMoneyEarningsPerMinute(SectionType::Bricks), 120);
    AddGlobalSettings();
    EXPECT_DOUBLE_EQ(registry.GetMoneyEarningsPerSecond(SectionType::None), all * 0.5);

    // 60 / 10 s on two stands gives 12, and 60 / 6 s on the lifts' one stand gives 10.
    EXPECT_FLOAT_EQ(SectionsController::GetCustomersServedPerMinute(&bricks), 12);
    EXPECT_FLOAT_EQ(SectionsController::GetCustomersServedPerMinute(&Lifts()), 10);
    EXPECT_FLOAT_EQ(registry.GetTotalCustomersServedPerMinute(), 12);  // universal sections only
    EXPECT_FLOAT_EQ(registry.GetParkEntranceCustomersServedPerMinute(2), 22.5f);
    // 15 + 15 + 22.5 over the three open stands; the closed ones are left out.
    EXPECT_FLOAT_EQ(registry.GetTotalParkEntranceCustomersServedPerMinute(), 52.5f);
    // Without a processing track nothing is served and nothing is earned.
    registry.BuySection(&Bare());
    EXPECT_EQ(SectionsController::GetCustomersServedPerMinute(&Bare()), 0);
    EXPECT_EQ(Bare().GetEarnPerSecond(), 0);
}

TEST_F(SectionsTest, PricesTakeTheDiscountWhereTheTrackAllowsIt) {
    SectionsController& registry = LoadLevel();
    auto& bricks = Bricks();
    auto& entrance = Entrance();
    auto& lifts = Lifts();
    // Raises the price of stand 2 to 60, while stand 0 keeps its first price of 15.
    registry.UpgradeProcessingLevel(&entrance, 2);
    registry.UpgradeProcessingLevel(&entrance, 2);

    struct Case {
        float discount;
        double profit, stands, processing;
    };
    auto& boosters = AddBoosters();
    // The last case separates two formulas: at a discount of 1.5 the profit price is 100 x (1 -
    // 1.5) = -50, whereas stands and processing take the absolute value and give 50 and 10.
    for (const Case& c : {Case{0, 100, 100, 20}, Case{0.2f, 80, 80, 16}, Case{1.5f, -50, 50, 10}}) {
        SCOPED_TRACE(c.discount);
        for (SectionType type :
             {SectionType::Bricks, SectionType::ParkEntrance, SectionType::Lifts}) {
            boosters.bonuses[{type, BoosterType::Discount}] = c.discount;
        }
        // The subtraction is done in float and then widened. 1.0f - 0.2f is slightly off 0.8, so
        // the comparisons with round numbers need a tolerance.
        const double factor = static_cast<double>(1.0f - c.discount);
        EXPECT_DOUBLE_EQ(SectionsController::GetProfitUpgradeCost(&bricks), 100 * factor);
        EXPECT_NEAR(SectionsController::GetProfitUpgradeCost(&bricks), c.profit, 1e-5);
        EXPECT_NEAR(SectionsController::GetStandsUpgradePrice(&bricks), c.stands, 1e-5);
        EXPECT_NEAR(SectionsController::GetProcessingUpgradePrice(&bricks), c.processing, 1e-5);
        EXPECT_NEAR(SectionsController::GetProfitUpgradeCost(&entrance), c.profit / 10, 1e-5);
        EXPECT_NEAR(SectionsController::GetStandsUpgradePrice(&entrance), c.stands * 0.3, 1e-5);
        // Per-stand processing of the entrance and the lifts' queue are never discounted; the
        // lifts cost their buying price until bought.
        EXPECT_EQ(SectionsController::GetProcessingUpgradePrice(&entrance, 2), 60);
        EXPECT_EQ(SectionsController::GetProcessingUpgradePrice(&entrance, 0), 15);
        EXPECT_EQ(SectionsController::GetLiftsQueueUpgradePrice(&lifts), 100);
        EXPECT_EQ(SectionsController::GetLiftsStandUpgradePrice(&lifts), 700);
        EXPECT_NEAR(SectionsController::GetProcessingUpgradePrice(&lifts), c.processing * 2, 1e-5);
    }
    registry.BuySection(&lifts);
    // The discount of 1.5 set by the last case is still in force here.
    EXPECT_NEAR(SectionsController::GetLiftsStandUpgradePrice(&lifts), 150, 1e-5);

    auto& bare = Bare();
    EXPECT_EQ(SectionsController::GetProfitUpgradeCost(&bare), -1);
    EXPECT_EQ(SectionsController::GetStandsUpgradePrice(&bare), -1);
    EXPECT_EQ(SectionsController::GetProcessingUpgradePrice(&bare), -1);
    EXPECT_EQ(SectionsController::GetProcessingUpgradePrice(&entrance, 7), -1);
    EXPECT_EQ(SectionsController::GetLiftsQueueUpgradePrice(nullptr), -1);
    EXPECT_EQ(SectionsController::GetLiftsStandUpgradePrice(nullptr), -1);
    // A missing track does not count as a maximum. The price is -1 at the same time, so
    // HasMaxLevel alone does not tell whether an upgrade can be bought.
    EXPECT_FALSE(SectionsController::HasMaxLevel(&bare));
    EXPECT_FALSE(SectionsController::HasMaxStandsLevel(&bare));
    EXPECT_FALSE(SectionsController::HasMaxProcessingLevel(&bare));
    EXPECT_FALSE(SectionsController::HasMaxProcessingLevel(&entrance, 9));
    EXPECT_EQ(SectionsController::GetNextBonusProfitLevelNumber(&bare), -1);
    EXPECT_EQ(SectionsController::GetPreviousBonusProfitLevelNumber(&bare), -1);
    EXPECT_EQ(SectionsController::GetNextBonusProfitLevelMultiplierValue(&bare), -1);
}

TEST_F(SectionsTest, MilestoneQueriesAndMaximaFollowTheProfitLevel) {
    SectionsController& registry = LoadLevel();
    auto& bricks = Bricks();
    registry.BuySection(&bricks);
    struct Step {
        int level, next, previous, nextMultiplier;
        bool max;
    };
    // Milestones lie at 3 and 5. At the top, next and previous are both 5 and the multiplier stays
    // 3. The repeated last row shows that an upgrade at the maximum changes nothing.
    const Step steps[] = {{1, 3, 1, 2, false}, {2, 3, 1, 2, false}, {3, 5, 3, 3, false},
                          {4, 5, 3, 3, false}, {5, 5, 5, 3, true},  {5, 5, 5, 3, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        EXPECT_EQ(bricks.ProfitLevel(), step.level);
        EXPECT_EQ(SectionsController::GetNextBonusProfitLevelNumber(&bricks), step.next);
        EXPECT_EQ(SectionsController::GetPreviousBonusProfitLevelNumber(&bricks), step.previous);
        EXPECT_EQ(SectionsController::GetNextBonusProfitLevelMultiplierValue(&bricks),
                  step.nextMultiplier);
        EXPECT_EQ(SectionsController::HasMaxLevel(&bricks), step.max);
        registry.UpgradeProfitsLevel(&bricks);
    }
    // Four upgrades from level 1 would reach 5; the track ends at 3.
    for (int i = 0; i < 4; ++i) {
        registry.UpgradeProcessingLevel(&bricks);
    }
    EXPECT_EQ(bricks.ProcessingLevel(), 3);
    EXPECT_TRUE(SectionsController::HasMaxProcessingLevel(&bricks));
}

TEST_F(SectionsTest, ASecondResortUsesItsOwnModelsAndItsMultiplier) {
    // The resorts are set before the load, so that the sections find them when they build their
    // objects. The multipliers of both resorts apply to the base profit: 10 x 3 x 2 = 60.
    AddResorts(1);
    SectionsController& registry = LoadLevel();
    auto& bricks = Bricks();
    ASSERT_NE(bricks.NotBoughtObject(), nullptr);
    EXPECT_EQ(bricks.NotBoughtObject()->name(), "PlotBricks");  // one plot for every resort
    registry.BuySection(&bricks);
    ASSERT_NE(bricks.CurrentLevelObject(), nullptr);
    EXPECT_EQ(bricks.CurrentLevelObject()->name(), "ModelBricks1Second");
    // 3 x 2 over the two resorts reached.
    EXPECT_DOUBLE_EQ(SectionsController::GetProfit(&bricks), 60);
    registry.UpgradeProfitsLevel(&bricks);
    registry.UpgradeProfitsLevel(&bricks);
    // At this milestone the second resort shows the same model name as a level without resorts, so
    // a resort need not have its own model for each milestone.
    EXPECT_EQ(bricks.CurrentLevelObject()->name(), "ModelBricks3");
}

}  // namespace
}  // namespace sectionstest
