/*
 * Pins down the arithmetic and the lookups of the upgrade data: processing times, prices, profits,
 * milestones, templates and type names. The records are built in memory, so no content is loaded.
 * Many expected numbers come from the default values of a newly made record, so a changed default
 * fails here just as a changed formula does. Exact comparisons are used where the order of the
 * floating-point steps matters, and tolerant ones elsewhere. Levels count from 1, and the tests
 * also try levels below 1, levels past the end and empty lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/BonusData.h"
#include "data/DemonsSpawnerData.h"
#include "data/SectionData.h"
#include "data/SectionType.h"
#include "data/UpgradeLiftsProcessingData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"

namespace {

using namespace Brimvale::Data;

// Sets only the level and the factor. The other fields keep their defaults, so such a milestone
// names no model.
BonusData Milestone(int level, int multiplier) {
    BonusData bonus;
    bonus.level = level;
    bonus.profitsMultiplier = multiplier;
    return bonus;
}

TEST(UpgradeFormulasTest, ProcessingTimeGrowsTheServiceRateLinearly) {
    // Each level above 1 adds 5% of the base rate, not of the previous one. A base of 10 seconds
    // is 6 services a minute; level 100 gives 6 * (1 + 0.05 * 99) = 35.7, which is 60 / 35.7 =
    // 1.681 seconds.
    UpgradeProcessingData processing;
    processing.baseProcessingTime = 10;

    EXPECT_FLOAT_EQ(processing.GetProcessingTime(1), 10.0f);
    EXPECT_NEAR(processing.GetProcessingTime(2), 10.0 / 1.05, 1e-5);
    EXPECT_NEAR(processing.GetProcessingTime(100), 10.0 / 5.95, 1e-5);
    EXPECT_NEAR(processing.GetProcessingTime(100), 1.681, 5e-4);
    // Evaluated in 32-bit floats in the stated order, so results are bit for bit reproducible.
    const float rate = 60.0f / 10.0f;
    // Compared without tolerance, so regrouping the terms or computing in double can fail here
    // even though the checks above still pass.
    EXPECT_EQ(processing.GetProcessingTime(100), 60.0f / (rate + 0.05f * rate * 99.0f));
}

TEST(UpgradeFormulasTest, ZeroBaseProcessingTimeIsNeverNaN) {
    UpgradeProcessingData processing;
    // Level 1 is the critical case: 60 / 0 is infinite, and infinity times the 0 levels gained is
    // NaN. From level 2 on the plain formula would already give 60 / infinity = 0. NaN equals
    // nothing, so the comparison below would catch it.
    processing.baseProcessingTime = 0;
    for (int level : {1, 2, 100}) {
        EXPECT_EQ(processing.GetProcessingTime(level), 0.0f) << "level " << level;
    }
}

TEST(UpgradeFormulasTest, GeometricCostsMultiplyOncePerLevelAboveOne) {
    UpgradeProcessingData processing;
    processing.baseProcessingUpgradeCost = 10;
    UpgradeProfitData profit;
    profit.baseProfitUpgradeCost = 7;
    profit.profitUpgradeCostMultiplier = 1.07;
    DemonsSpawnerData spawner;

    // Levels of 1 and below all cost the base price, as no factor has been applied yet.
    for (int level : {-3, 0, 1}) {
        EXPECT_EQ(processing.GetUpgradeCost(level), 10) << "level " << level;
        EXPECT_EQ(profit.GetUpgradeCost(level), 7) << "level " << level;
        EXPECT_EQ(spawner.GetSinnersUpgradeCost(level), 2) << "level " << level;
    }
    // The default factor for processing is 1.8, so 10 becomes 18 and then 32.4. The spawner's
    // price starts at 2 and doubles.
    EXPECT_DOUBLE_EQ(processing.GetUpgradeCost(2), 18);
    EXPECT_DOUBLE_EQ(processing.GetUpgradeCost(3), 32.4);
    EXPECT_EQ(spawner.GetSinnersUpgradeCost(2), 4);
    EXPECT_EQ(spawner.GetSinnersUpgradeCost(3), 8);
    EXPECT_EQ(spawner.GetSinnersUpgradeCost(4), 16);

    // Each step is exactly the previous price times the factor: a loop, not a power.
    for (int level = 2; level <= 300; ++level) {
        // A power function may round differently in the last bits, which this exact comparison
        // would show. ASSERT stops at the first wrong level instead of reporting hundreds.
        ASSERT_EQ(profit.GetUpgradeCost(level), profit.GetUpgradeCost(level - 1) * 1.07) << level;
        ASSERT_EQ(processing.GetUpgradeCost(level), processing.GetUpgradeCost(level - 1) * 1.8)
            << level;
    }
}

TEST(UpgradeFormulasTest, ProfitByLevelAddsTheBonusPerLevel) {
    UpgradeProfitData profit;
    profit.baseProfit = 5;
    profit.profitUpgradeBonus = 2.5;
    EXPECT_EQ(profit.GetProfitByLevel(1), 5);
    EXPECT_EQ(profit.GetProfitByLevel(2), 7.5);
    // 5 + 2.5 * 100 = 255. These values are exact in binary, so no tolerance is needed.
    EXPECT_EQ(profit.GetProfitByLevel(101), 255);
}

TEST(UpgradeFormulasTest, SinnersPerMinuteAddOncePerLevelIn32Bit) {
    const DemonsSpawnerData spawner;
    EXPECT_FLOAT_EQ(spawner.GetEntrySinnersPerMinute(1), 8.0f);
    EXPECT_FLOAT_EQ(spawner.GetEntrySinnersPerMinute(2), 8.8f);
    EXPECT_FLOAT_EQ(spawner.GetEntrySinnersPerMinute(3), 9.6f);
    // Level 0 gives the same as level 1: nothing is added below the first level.
    EXPECT_EQ(spawner.GetEntrySinnersPerMinute(0), 8.0f);

    float summed = 8.0f;
    // Runs 499 times, once for each level above 1. Repeated adding in 32 bits gathers rounding
    // errors that a single 8 + 0.8 * 499 would not have, and the method must give the same sum to
    // the last bit.
    for (int i = 1; i < 500; ++i) {
        summed += 0.8f;
    }
    EXPECT_EQ(spawner.GetEntrySinnersPerMinute(500), summed);
    EXPECT_EQ(spawner.DemonsUpgradesCount(), 5.0f);
}

// A plain aggregate, so that the cases can be written as pairs and unpacked in the loops.
struct PriceCase {
    int level;
    double expected;
};

TEST(UpgradeFormulasTest, PriceListsUseTheLastPriceBeyondTheEndAndTheFirstBelowOne) {
    const UpgradeStandsData stands;
    // The price at a level is for the step to the next one: level 1 reads the first entry and
    // level 4 the fourth. Level 5 is the maximum with no step left, and it repeats the 400.
    const PriceCase standsCases[] = {{-2, 100}, {0, 100}, {1, 100}, {2, 200},
                                     {4, 400},  {5, 400}, {99, 400}};
    for (const auto& [level, expected] : standsCases) {
        EXPECT_EQ(stands.GetUpgradeCost(level), expected) << "stands level " << level;
    }
    EXPECT_EQ(stands.MaxLevel(), 5);

    const UpgradeLiftsQueueData queue;
    const PriceCase queueCases[] = {{0, 100}, {1, 100}, {10, 1000}, {11, 1000}};
    for (const auto& [level, expected] : queueCases) {
        EXPECT_EQ(queue.GetUpgradeCost(level), expected) << "queue level " << level;
    }
    EXPECT_EQ(queue.MaxLevel(), 10);

    const DemonsSpawnerData spawner;
    const PriceCase demonCases[] = {{0, 50}, {1, 50}, {2, 1000}, {5, 1000000}, {6, 1000000}};
    for (const auto& [level, expected] : demonCases) {
        EXPECT_EQ(spawner.GetDemonsUpgradeCost(level), expected) << "demons level " << level;
    }

    // With an empty list there is no first or last price to fall back on, so the cost is 0. The
    // queue's maximum level drops to 0 as well.
    UpgradeStandsData noStandsPrices;
    noStandsPrices.standsPrices.clear();
    UpgradeLiftsQueueData noQueuePrices;
    noQueuePrices.upgradeCost.clear();
    DemonsSpawnerData noDemonPrices;
    noDemonPrices.demonsUpgradesPrices.clear();
    EXPECT_EQ(noStandsPrices.GetUpgradeCost(1), 0);
    EXPECT_EQ(noQueuePrices.GetUpgradeCost(3), 0);
    EXPECT_EQ(noQueuePrices.MaxLevel(), 0);
    EXPECT_EQ(noDemonPrices.GetDemonsUpgradeCost(1), 0);
}

// One row holds the expected answers of all four milestone queries for a level. The multiplier is
// the product of the factors reached by then.
struct MilestoneCase {
    int level;
    int byLevel;   // milestone level of GetBonusDataByLevel
    int next;      // of GetNextBonusDataByLevel
    int previous;  // of GetPreviousBonusDataByLevel
    double multiplier;
};

TEST(UpgradeFormulasTest, MilestoneQueries) {
    UpgradeProfitData profit;
    // The 0 factor is skipped rather than zeroing the product.
    profit.bonusDatas = {Milestone(1, 1), Milestone(10, 2), Milestone(25, 0), Milestone(50, 3)};
    // By level finds the last milestone reached, next the first one above the level, or the last
    // entry if there is none. Level 30 lies between 25 and 50 and has the factor 1 * 2 = 2; at
    // level 50 it is 1 * 2 * 3 = 6.
    const MilestoneCase cases[] = {
        {0, 50, 50, 1, 1},  // below every milestone: the last entry, previous is the first
        {1, 1, 10, 1, 1},    {9, 1, 10, 1, 1},    {10, 10, 25, 10, 2},
        {30, 25, 50, 25, 2}, {50, 50, 50, 50, 6}, {1000, 50, 50, 50, 6},
    };
    for (const auto& c : cases) {
        ASSERT_NE(profit.GetBonusDataByLevel(c.level), nullptr);
        EXPECT_EQ(profit.GetBonusDataByLevel(c.level)->level, c.byLevel) << "level " << c.level;
        EXPECT_EQ(profit.GetNextBonusDataByLevel(c.level)->level, c.next) << "level " << c.level;
        EXPECT_EQ(profit.GetPreviousBonusDataByLevel(c.level)->level, c.previous)
            << "level " << c.level;
        EXPECT_EQ(profit.GetBonusMultiplierByLevel(c.level), c.multiplier) << "level " << c.level;
    }
    EXPECT_EQ(profit.MaxLevel(), 50);

    // Without milestones the lookups return null, so callers have to check for it. The multiplier
    // is then 1, which leaves a profit unchanged.
    UpgradeProfitData none;
    EXPECT_EQ(none.GetBonusDataByLevel(5), nullptr);
    EXPECT_EQ(none.GetNextBonusDataByLevel(5), nullptr);
    EXPECT_EQ(none.GetPreviousBonusDataByLevel(5), nullptr);
    EXPECT_EQ(none.GetBonusMultiplierByLevel(5), 1);
    EXPECT_EQ(none.MaxLevel(), 0);
}

TEST(UpgradeFormulasTest, MilestoneMultipliersDoNotOverflow) {
    UpgradeProfitData profit;
    for (int level = 1; level <= 40; ++level) {
        profit.bonusDatas.push_back(Milestone(level, 2));
    }
    // The product is 2 to the power of 40, about 1.1 trillion and far beyond a 32-bit int, so the
    // whole factors have to be multiplied as doubles. Powers of two are exact there, hence the
    // exact comparison.
    EXPECT_EQ(profit.GetBonusMultiplierByLevel(40), std::ldexp(1.0, 40));
}

TEST(UpgradeFormulasTest, LiftsProcessingTakesItsMaximumFromItsMilestones) {
    UpgradeLiftsProcessingData lifts;
    lifts.baseProcessingTime = 4;
    lifts.maxProcessingLevel = 100;
    EXPECT_EQ(lifts.MaxLevel(), 100);  // nothing authored yet: the stored maximum
    lifts.bonusDatas = {Milestone(1, 1), Milestone(20, 1), Milestone(40, 1)};
    // The last milestone now decides, and the stored 100 no longer counts.
    EXPECT_EQ(lifts.MaxLevel(), 40);
    EXPECT_EQ(lifts.GetBonusDataByLevel(25)->level, 20);
    EXPECT_EQ(lifts.GetNextBonusDataByLevel(25)->level, 40);
    EXPECT_EQ(lifts.GetNextBonusDataByLevel(40)->level, 40);
    EXPECT_FLOAT_EQ(lifts.GetProcessingTime(1), 4.0f);

    // Code that holds only the base type must get the same maximum, so the method has to be
    // virtual all the way down.
    const BaseUpgradeData& track = lifts;
    EXPECT_EQ(track.MaxLevel(), 40);
}

TEST(UpgradeFormulasTest, GetUpgradeTypeFindsDerivedKinds) {
    SectionData lifts;
    lifts.type = SectionType::Lifts;
    lifts.upgradeDatas.push_back(std::make_unique<UpgradeStandsData>());
    lifts.upgradeDatas.push_back(std::make_unique<UpgradeLiftsProcessingData>());
    lifts.upgradeDatas.push_back(std::make_unique<UpgradeLiftsQueueData>());
    // A borrowed pointer; the section keeps ownership of the track.
    const BaseUpgradeData* liftsTrack = lifts.upgradeDatas[1].get();

    // The lookup goes by what an object can be cast to, not by its exact type. Asking for the base
    // kind therefore finds the derived track, and asking for BaseUpgradeData gives the first
    // entry.
    EXPECT_EQ(lifts.GetUpgradeType<UpgradeProcessingData>(), liftsTrack);
    EXPECT_EQ(lifts.GetUpgradeType<UpgradeLiftsProcessingData>(), liftsTrack);
    EXPECT_EQ(lifts.GetUpgradeType<UpgradeLiftsQueueData>(), lifts.upgradeDatas[2].get());
    EXPECT_EQ(lifts.GetUpgradeType<UpgradeProfitData>(), nullptr);
    EXPECT_EQ(lifts.GetUpgradeType<BaseUpgradeData>(), lifts.upgradeDatas[0].get());

    // The first match wins, whichever kind it is.
    SectionData both;
    both.upgradeDatas.push_back(std::make_unique<UpgradeProcessingData>());
    both.upgradeDatas.push_back(std::make_unique<UpgradeLiftsProcessingData>());
    // The order of the list matters: with the lifts track in front, this request would return that
    // one instead.
    EXPECT_EQ(both.GetUpgradeType<UpgradeProcessingData>(), both.upgradeDatas[0].get());
    EXPECT_EQ(both.GetUpgradeType<UpgradeLiftsProcessingData>(), both.upgradeDatas[1].get());
}

TEST(UpgradeFormulasTest, TemplatesArePickedPerResort) {
    SectionData section;
    EXPECT_EQ(section.GetNotBoughtTemplate(0), "");
    section.notBoughtTemplates = {"plot_1", "plot_2", "plot_3"};
    section.nonProfitTemplates = {"scenery"};
    // The index is clamped to the list: -1 gives the first entry, and 7 gives the last of three.
    // An empty list gives an empty name.
    EXPECT_EQ(section.GetNotBoughtTemplate(0), "plot_1");
    EXPECT_EQ(section.GetNotBoughtTemplate(1), "plot_2");
    EXPECT_EQ(section.GetNotBoughtTemplate(7), "plot_3");
    EXPECT_EQ(section.GetNotBoughtTemplate(-1), "plot_1");
    EXPECT_EQ(section.GetNonProfitTemplate(4), "scenery");

    BonusData bonus;
    EXPECT_EQ(bonus.GetSceneTemplate(2), "");
    EXPECT_FALSE(bonus.AnyTemplateIsNull());
    bonus.sceneTemplates = {"model_a", "model_b"};
    EXPECT_EQ(bonus.GetSceneTemplate(3), "model_b");
    EXPECT_FALSE(bonus.AnyTemplateIsNull());
    bonus.sceneTemplates = {"model_a", ""};
    // An empty name within the list counts as null, whereas an empty list has no entry that could
    // be.
    EXPECT_TRUE(bonus.AnyTemplateIsNull());
}

TEST(UpgradeFormulasTest, SectionTypeNamesRoundTrip) {
    for (SectionType type : AllSectionTypes()) {
        const auto parsed = SectionTypeFromName(SectionTypeName(type));
        ASSERT_TRUE(parsed.has_value()) << static_cast<int>(type);
        EXPECT_EQ(*parsed, type);
    }
    EXPECT_EQ(SectionTypeName(SectionType::Lifts), "Lifts");
    // Pins the number itself, so inserting a type ahead of it must not shift it.
    EXPECT_EQ(static_cast<int>(SectionType::Slalom), 21);
    // A number that belongs to no section has an empty name instead of failing. Parsing is
    // case-sensitive, so "bricks" is not "Bricks".
    EXPECT_EQ(SectionTypeName(static_cast<SectionType>(15)), "");
    EXPECT_FALSE(SectionTypeFromName("bricks").has_value());
}

}  // namespace
