/*
 * Checks the bots' decision rules, income model, quest choice and run summary on hand-made data,
 * without starting a game. The strategies get a view of purchases, money and income and answer
 * with a decision; the flow model turns arrivals, stands and demons into an income; the summary is
 * drawn from a finished record. The inputs are small, so the expected results can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/QuestData.h"
#include "lab/bot/BotStrategy.h"
#include "lab/bot/QuestFollower.h"
#include "lab/bot/RunSummary.h"
#include "ui/bestvalue/ResortFlowModel.h"
#include "meta/Quest.h"

namespace {

using Brimvale::Bot::BotDecision;
using Brimvale::Bot::BotStrategy;
using Brimvale::Bot::BotView;
using Brimvale::UI::PurchaseKind;
using Brimvale::UI::PurchaseOption;
using Brimvale::UI::ResortFlowModel;
using Brimvale::Data::SectionType;

// Payback is price divided by gain, so Upgrade(1000, 10) pays for itself in 100 s. The -1 stands
// for the whole section instead of one stand.
PurchaseOption Upgrade(double price, double gain) {
    return {PurchaseKind::Profit, SectionType::Bricks, -1, price, gain};
}
PurchaseOption Attraction(SectionType type, double price, double gain) {
    return {PurchaseKind::BuySection, type, -1, price, gain};
}

struct Case {
    const char* name;
    const char* strategy;
    std::vector<PurchaseOption> options;
    double money;
    double earningsPerSecond;
    std::optional<double> resortPrice;
    int attractionsBought;
    BotDecision::Kind kind;
    size_t option;  // for Buy
};

TEST(BotStrategies, DecideAsTheirRulesSay) {
    // Paybacks: [0] 100 s (price 1000), [1] 50 s (price 50), [2] 20 s (price 2000), [3] never.
    const std::vector<PurchaseOption> mixed{Upgrade(1000, 10), Upgrade(50, 1), Upgrade(2000, 100),
                                            Upgrade(10, 0)};
    // Paybacks of 100 / 0.1 = 1000 s and 300 / 0.2 = 1500 s, both over the ten-minute limit of 600
    // s; the attraction is bought all the same, as the limit holds for upgrades only.
    const std::vector<PurchaseOption> slowUpgrades{Upgrade(100, 0.1),
                                                   Attraction(SectionType::Rakes, 300, 0.2)};
    // The upgrade would pay back in half a second and yet idle passes it over, since it goes for
    // attractions; of those Rakes at 300 is the cheaper, at index 2.
    const std::vector<PurchaseOption> attractions{Upgrade(5, 10),
                                                  Attraction(SectionType::TomatoThrow, 3000, 1),
                                                  Attraction(SectionType::Rakes, 300, 0.1)};
    // With 1500 the best affordable payback is 50 s at index 1; with 2500 it is 20 s at index 2.
    // Greedy's saving depends on the time to the next resort: 8000 - 2500 = 5500 is missing, which
    // takes 550 s at 10 a second, under the limit of 600 s, but 5500 s at 1 a second. Thrifty with
    // 1500 waits because index 2 costs 2000, and holding exactly 2000 is enough.
    const Case cases[] = {
        {"greedy buys the best payback it can afford", "greedy", mixed, 1500, 0, std::nullopt, 0,
         BotDecision::Kind::Buy, 1},
        {"greedy takes the overall best once affordable", "greedy", mixed, 2500, 0, std::nullopt, 0,
         BotDecision::Kind::Buy, 2},
        {"greedy never buys what earns nothing",
         "greedy",
         {Upgrade(10, 0)},
         100,
         0,
         std::nullopt,
         0,
         BotDecision::Kind::Wait,
         0},
        {"greedy saves when the move is within ten minutes", "greedy", mixed, 2500, 10, 8000, 0,
         BotDecision::Kind::Wait, 0},
        {"greedy keeps buying while the move is further away", "greedy", mixed, 2500, 1, 8000, 0,
         BotDecision::Kind::Buy, 2},
        {"greedy moves as soon as it holds the price", "greedy", mixed, 8000, 0, 8000, 0,
         BotDecision::Kind::MoveResort, 0},
        {"thrifty waits for the best value", "thrifty", mixed, 1500, 0, std::nullopt, 0,
         BotDecision::Kind::Wait, 0},
        {"thrifty buys the best value when it has it", "thrifty", mixed, 2000, 0, std::nullopt, 0,
         BotDecision::Kind::Buy, 2},
        {"thrifty skips upgrades slower than ten minutes, not attractions", "thrifty", slowUpgrades,
         5000, 0, std::nullopt, 0, BotDecision::Kind::Buy, 1},
        {"thrifty moves once it holds the price", "thrifty", mixed, 9000, 0, 8000, 0,
         BotDecision::Kind::MoveResort, 0},
        {"idle buys the cheapest attraction on sale", "idle", attractions, 5000, 0, std::nullopt, 0,
         BotDecision::Kind::Buy, 2},
        {"idle waits until the first attraction is affordable", "idle", attractions, 200, 0,
         std::nullopt, 0, BotDecision::Kind::Wait, 0},
        {"idle buys nothing after its first attraction", "idle", attractions, 1e9, 0, 10, 1,
         BotDecision::Kind::Wait, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<BotStrategy> strategy = BotStrategy::Create(c.strategy);
        ASSERT_NE(strategy, nullptr) << c.strategy;
        const BotView view{c.options, c.money, c.earningsPerSecond, c.resortPrice,
                           c.attractionsBought};
        const BotDecision decision = strategy->Decide(view);
        EXPECT_EQ(decision.kind, c.kind) << c.name;
        // The index means something only for a purchase, and a wrong kind has been reported
        // already.
        if (c.kind == BotDecision::Kind::Buy && decision.kind == c.kind) {
            EXPECT_EQ(decision.option, c.option) << c.name;
        }
    }
    EXPECT_EQ(BotStrategy::Create("lazy"), nullptr);
}

// One attraction of 1 stand at 3 s (20 services a minute) behind an entrance of 1 stand at 3 s.
ResortFlowModel SmallResort(double arrivalsPerMinute) {
    ResortFlowModel model;
    model.arrivalsPerSecond = arrivalsPerMinute / 60;
    model.entranceProfit = 5;
    model.entranceServiceTimes = {3};
    // Profit 2 per service, 3 s per service and 1 stand.
    model.attractions = {{2, 3, 1}};
    model.servicesPerTour = 3;
    return model;
}

TEST(BotFlowModel, TheNarrowestStageSetsTheIncome) {
    // 8 arrivals a minute need 24 services; the attraction gives 20: it is the bottleneck.
    ResortFlowModel model = SmallResort(8);
    // A tour takes 3 services, so 20 a minute serve 6.67 clients a minute, or 0.111 a second. Such
    // a client pays 5 at the entrance and 3 times 2 at the attraction, 11 in all, which makes
    // about 1.22 a second.
    EXPECT_NEAR(model.Throughput(), 20.0 / 3 / 60, 1e-12);
    EXPECT_NEAR(model.Income(), model.Throughput() * (5 + 3 * 2), 1e-12);

    ResortFlowModel moreArrivals = model;
    moreArrivals.arrivalsPerSecond *= 2;
    EXPECT_DOUBLE_EQ(moreArrivals.Income(), model.Income())
        << "arrivals beyond the bottleneck earn nothing";

    ResortFlowModel secondStand = model;
    // Two stands give 40 services a minute, enough for 13.3 clients, so the 8 arriving become the
    // limit.
    secondStand.attractions[0].stands = 2;
    EXPECT_NEAR(secondStand.Throughput(), 8.0 / 60, 1e-12) << "now the arrivals limit";

    // Demons that keep a client 60 s escort 6 a minute: fewer than arrive.
    ResortFlowModel fewDemons = secondStand;
    fewDemons.visitSeconds = 60;
    // One demon escorts one client per 60 s visit, so 6 demons manage 6 a minute; 12 demons could
    // manage 12, and the 8 arrivals are the limit again.
    fewDemons.SetDemons(6);
    EXPECT_NEAR(fewDemons.Throughput(), 6.0 / 60, 1e-12);
    fewDemons.SetDemons(12);
    EXPECT_NEAR(fewDemons.Throughput(), 8.0 / 60, 1e-12);

    // Lifts carrying every client to a second tour double the attraction services it needs.
    ResortFlowModel lifts = secondStand;
    lifts.liftsBought = true;
    lifts.liftStands = 1;
    lifts.liftRideTime = 1;
    // A client now needs 6 services, so the 40 a minute serve 6.67 clients, fewer than the 8
    // arriving. The lift's 60 rides a minute are well above that.
    EXPECT_NEAR(lifts.Throughput(), 40.0 / 60 / 6, 1e-12);
    EXPECT_NEAR(lifts.Income(), lifts.Throughput() * (5 + 6 * 2), 1e-12);
}

}  // namespace

namespace {

using Brimvale::Bot::QuestFollower;

TEST(QuestFollower, TheActiveQuestNamesTheButtonItAsksFor) {
    // What the panels offer: the entrance's stand 0 and the whole sections.
    const std::vector<PurchaseOption> options{
        {PurchaseKind::Processing, SectionType::ParkEntrance, 0, 10, 1},
        {PurchaseKind::Processing, SectionType::Bricks, -1, 10, 1},
        {PurchaseKind::BuySection, SectionType::Rakes, -1, 20, 1},
        {PurchaseKind::LiftsQueue, SectionType::Lifts, -1, 500, 0},
        {PurchaseKind::Demons, SectionType::None, -1, 50, 1},
        {PurchaseKind::Sinners, SectionType::None, -1, 2, 1},
    };
    // Two options raise a processing level; the section has to match too, which picks index 1 over
    // the entrance at 0.
    Brimvale::Data::UpgradeProcessingLevelQuestData bricksSpeed;
    bricksSpeed.sectionType = SectionType::Bricks;
    Brimvale::Data::BuySectionQuestData buyRakes;
    buyRakes.sectionType = SectionType::Rakes;
    Brimvale::Data::BuySectionQuestData buyBow;
    buyBow.sectionType = SectionType::Bow;
    // Its option has a gain of 0 and is still expected: what the quest asks for decides, not the
    // earnings.
    Brimvale::Data::UpgradeLiftsQueueQuestData queue;
    Brimvale::Data::UpgradeDemonSpawnerCountQuestData demons;
    Brimvale::Data::UpgradeDemonSpawnerSinnersLevelQuestData sinners;
    Brimvale::Data::RepairMysticLightsQuestData relight;
    // Points at the quest data declared above, which has to outlive the loop. Relighting is not a
    // purchase, so no option answers to it.
    const struct {
        const Brimvale::Data::BaseQuestData* data;
        std::optional<size_t> option;
    } cases[] = {{&bricksSpeed, 1}, {&buyRakes, 2}, {&buyBow, std::nullopt}, {&queue, 3},
                 {&demons, 4},      {&sinners, 5},  {&relight, std::nullopt}};
    for (const auto& c : cases) {
        const Brimvale::Controllers::Gameplay::Quest quest(*c.data);
        EXPECT_EQ(QuestFollower::OptionFor(quest, options), c.option) << c.data->Kind();
    }
}

TEST(BotRunSummary, GapsMovesAndIncomeSharesComeFromTheRecord) {
    using Brimvale::Bot::RunRecord;
    using Brimvale::Bot::RunSummary;
    RunRecord record;
    record.endTime = 1800;
    record.samples.push_back({});
    record.samples.back().resort = 1;
    // Among the first resort's attractions the gaps are 70 - 10 = 60 and 400 - 70 = 330. The
    // upgrade at 200 is no attraction, so it does not split the longer gap, and the purchase at
    // 600 belongs to resort 2.
    record.purchases = {{10, "buy Rakes", 50, 1, 1, true},
                        {70, "buy TomatoThrow", 900, 5, 1, true},
                        {200, "raise Rakes profit", 100, 1, 1, false},
                        {400, "buy Bow", 5000, 20, 1, true},
                        {600, "buy Rakes", 50, 1, 2, true}};
    // The inner numbers are the income up to the move: the total, then sections, lights and
    // quests. Before the first move that gives 60, 30 and 10 out of 100.
    record.resortChanges = {{500, 1, 2, {100, 60, 30, 10}}, {1700, 2, 3, {900, 800, 80, 20}}};
    record.income = {1000, 900, 80, 20};
    record.questsClaimed = 3;

    const RunSummary summary = RunSummary::Of(record);
    ASSERT_EQ(summary.attractions.size(), 3u) << "only the first resort's attractions count";
    EXPECT_EQ(summary.attractions.back().section, "Bow");
    EXPECT_EQ(summary.longestAttractionGap, 330.0) << "from the tomato throw to the bow";
    EXPECT_EQ(summary.secondResort, 500.0);
    EXPECT_EQ(summary.thirdResort, 1700.0);
    EXPECT_DOUBLE_EQ(summary.questsPerHour, 6.0);
    const struct {
        const char* name;
        RunSummary::IncomeShare share;
        double sections, lights, quests;
    } shares[] = {{"the whole run", summary.incomeShare, 0.9, 0.08, 0.02},
                  {"before the first move", summary.firstResortIncomeShare, 0.6, 0.3, 0.1}};
    for (const auto& c : shares) {
        SCOPED_TRACE(c.name);
        // A missing share becomes -1, which no expected value equals, so it fails as a mismatch.
        EXPECT_DOUBLE_EQ(c.share.sections.value_or(-1), c.sections);
        EXPECT_DOUBLE_EQ(c.share.lights.value_or(-1), c.lights);
        EXPECT_DOUBLE_EQ(c.share.quests.value_or(-1), c.quests);
    }

    // A run that earned nothing and bought one attraction has no shares and no gap.
    record.purchases.resize(1);
    record.resortChanges.clear();
    // With a total of 0 a share would be a division by zero, so it is left without a value;
    // likewise a single attraction leaves no pair to measure a gap between.
    record.income = {};
    const RunSummary idle = RunSummary::Of(record);
    EXPECT_FALSE(idle.longestAttractionGap);
    EXPECT_FALSE(idle.incomeShare.lights);
    EXPECT_FALSE(idle.firstResortIncomeShare.sections);
}

}  // namespace
