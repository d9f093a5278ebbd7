// A client's tour: the park entrance, its counted services, the lifts for a second tour when
// they are bought, and the exit; the choice of the next section; the tutorial's forced target;
// a client with nowhere to go.

#include <gtest/gtest.h>

#include <set>

#include "agents/ResortStats.h"
#include "agents/RoutingTestWorld.h"
#include "agents/routing/GoToNextTargetOrExit.h"
#include "agents/routing/GoToResortEntranceAction.h"
#include "platform/scene/GameObject.h"
#include "sections/IProfitableSection.h"

namespace routingtest {
namespace {

using Modules::Tessel::Actions::GoToNextTargetOrExit;
using Modules::Tessel::Actions::GoToResortEntranceAction;

// Checks where clients are sent by running the routing code in a small resort. One test lets a
// whole visit play out and only then reads the tour log and the wallet. Another calls
// GoToNextTargetOrExit::ChooseNext directly, many times over, because its pick is random and only
// the set of results can be compared. The last two start a GoToNextTargetOrExit routine on a
// single client and watch the target it receives. Each test calls LoadLevel before it touches
// sections, spots or clients, and the bought state of the sections then decides what can be
// offered.
bool IsAttraction(SectionType type) {
    return type == SectionType::Bricks || type == SectionType::Rakes ||
           type == SectionType::TomatoThrow;
}

// The parameter says whether the lifts are bought before the visit starts.
class RoutingTourTest : public RoutingTest, public testing::WithParamInterface<bool> {};

TEST_P(RoutingTourTest, ThreeServicesThenTheLiftsAndThreeMoreWhenBoughtThenTheExit) {
    const bool liftsBought = GetParam();
    auto& registry = LoadLevel();
    if (liftsBought) {
        // Bought before the client starts and before the balance is read, so whatever the purchase
        // costs stays out of the difference checked at the end.
        registry.BuySection(&Lifts());
    }
    auto& start = world_->Create("Start").AddComponent<GoToResortEntranceAction>();
    ClientAgent& client = AddClient({0, 0, -32});
    const double moneyBefore = Money();
    Modules::Tessel::BehaviourAction::StartAction(client, &start);
    // Two tours take longer than one, hence a limit above RunUntil's default of 1800 frames.
    ASSERT_TRUE(RunUntil([&] { return HasLeft(client); }, 3000));

    const std::vector<SectionType> tour = TourOf(client);
    // Without the lifts, the entrance and three attractions make 4 stops. With them, the entrance,
    // three attractions, the lifts and three more attractions make 8.
    ASSERT_EQ(tour.size(), liftsBought ? 8u : 4u);
    EXPECT_EQ(tour.front(), SectionType::ParkEntrance);
    double paid = 0;
    for (size_t i = 0; i < tour.size(); ++i) {
        // The cast gives null for a section that takes no profit, so such a stop adds nothing to
        // the expected sum.
        if (auto* profitable =
                dynamic_cast<Brimvale::Components::IProfitableSection*>(&Section(tour[i]))) {
            paid += Brimvale::Controllers::Gameplay::SectionsController::GetProfit(profitable);
        }
        if (i == 0) {
            continue;
        }
        // Index 0 is the entrance and 1 to 3 are the first tour, so the lifts can only stand at
        // index 4.
        if (liftsBought && i == 4) {
            EXPECT_EQ(tour[i], SectionType::Lifts);
            continue;
        }
        EXPECT_TRUE(IsAttraction(tour[i])) << Brimvale::Data::SectionTypeName(tour[i]);
        // The first attraction follows the entrance and the fifth stop follows the lifts, so
        // neither has an attraction just before it to compare with. The first attraction after the
        // lifts may therefore equal the last one before them.
        if (i >= 2 && tour[i - 1] != SectionType::Lifts) {
            EXPECT_NE(tour[i], tour[i - 1]) << "never the section just left";
        }
    }
    EXPECT_DOUBLE_EQ(Money() - moneyBefore, paid) << "every service paid once; the lifts nothing";
    EXPECT_TRUE(client.IsTravelledObjectivesReseted());
    // Both runs end at 3, although the run with the lifts served six attractions: the count began
    // again for the second tour.
    EXPECT_EQ(client.TravelledObjectivesCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Lifts, RoutingTourTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // GoogleTest puts this text into the test's name, so it has to be
                             // unique and free of spaces and punctuation.
                             return info.param ? "Bought" : "NotBought";
                         });

TEST_F(RoutingTest, TheNextSectionIsNeverTheOneJustLeftUnlessBricksIsAloneOrReuseIsAllowed) {
    auto& registry = LoadLevel();
    // The lifts are bought, yet no case below lists them, so the exact comparison also shows that
    // they are never drawn as an ordinary next section.
    registry.BuySection(&Lifts());
    struct Case {
        const char* name;
        SectionType previous;
        bool rakesBought;
        bool canReuse;
        std::set<SectionType> offered;
    };
    // Each row gives the section just left, the two settings that matter, and the full set of
    // sections that may come up. Bricks may follow itself only while Rakes is not bought; Rakes
    // may follow itself only when reuse is allowed.
    const std::vector<Case> cases = {
        {"tour starts",
         SectionType::None,
         true,
         false,
         {SectionType::Bricks, SectionType::Rakes, SectionType::TomatoThrow}},
        {"after the entrance",
         SectionType::ParkEntrance,
         true,
         false,
         {SectionType::Bricks, SectionType::Rakes, SectionType::TomatoThrow}},
        {"after the lifts",
         SectionType::Lifts,
         true,
         false,
         {SectionType::Bricks, SectionType::Rakes, SectionType::TomatoThrow}},
        {"Bricks before Rakes is bought",
         SectionType::Bricks,
         false,
         false,
         {SectionType::Bricks, SectionType::TomatoThrow}},
        {"Bricks once Rakes is bought",
         SectionType::Bricks,
         true,
         false,
         {SectionType::Rakes, SectionType::TomatoThrow}},
        {"Rakes", SectionType::Rakes, true, false, {SectionType::Bricks, SectionType::TomatoThrow}},
        {"Rakes with reuse",
         SectionType::Rakes,
         true,
         true,
         {SectionType::Bricks, SectionType::Rakes, SectionType::TomatoThrow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, because the fourth row takes Rakes away and the fifth needs it back.
        Section(SectionType::Rakes).SetIsBought(c.rakesBought);
        GoToNextTargetOrExit::Choice choice;
        choice.canReusePreviousSection = c.canReuse;
        // A null previous section stands for a client that has not left one yet.
        const Brimvale::Components::SectionBase* previous =
            c.previous == SectionType::None ? nullptr : &Section(c.previous);
        std::set<SectionType> drawn;
        // If three sections were drawn evenly, 80 draws would miss a given one with a chance of
        // about (2/3)^80, far below one in a trillion, so the set is complete in practice.
        for (int i = 0; i < 80; ++i) {
            ProgressableObjective* next = GoToNextTargetOrExit::ChooseNext(choice, previous);
            ASSERT_NE(next, nullptr);
            drawn.insert(next->ParentSection()->Type());
        }
        // Equality fails both on a section that should not be offered and on one that never came
        // up.
        EXPECT_EQ(drawn, c.offered);
    }

    // Within the section, the stand with the shorter queue.
    Section(SectionType::Rakes).SetIsBought(true);
    // The stand level is raised first so that the section has a second stand to choose.
    registry.UpgradeStandsLevel(
        dynamic_cast<Brimvale::Components::IStandSection*>(&Section(SectionType::TomatoThrow)));
    AddQueuedClient(Spot(SectionType::TomatoThrow, 0));
    GoToNextTargetOrExit::Choice onlyTomato;
    // With Bricks not bought and Rakes passed as the section just left, TomatoThrow is the only
    // one remaining, and the result depends on the stand alone.
    Section(SectionType::Bricks).SetIsBought(false);
    // Repeated because a coin toss between the two stands could pass once, but hardly 20 times.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(GoToNextTargetOrExit::ChooseNext(onlyTomato, &Section(SectionType::Rakes)),
                  &Spot(SectionType::TomatoThrow, 1));
    }

    // Not random: the configured target, whatever was left.
    GoToNextTargetOrExit::Choice fixed;
    fixed.random = false;
    fixed.target = &Spot(SectionType::Rakes, 1);
    // Rakes is also the section just left, which shows that the rule against returning applies to
    // random choices and not to a fixed target.
    EXPECT_EQ(GoToNextTargetOrExit::ChooseNext(fixed, &Section(SectionType::Rakes)),
              &Spot(SectionType::Rakes, 1));
}

TEST_F(RoutingTest, TheTutorialsForcedTargetComesBeforeTheTour) {
    LoadLevel();
    auto& next = world_->Create("Next").AddComponent<GoToNextTargetOrExit>();
    ClientAgent& client = AddClient({12, 0, -8});
    client.SetTravelledObjectivesCount(3);  // its tour is over, yet it goes where it is told
    client.SetForcedTutorialNextProgressableTarget(&Spot(SectionType::TomatoThrow, 1));
    const platform::RoutineHandle routing =
        Modules::Tessel::BehaviourAction::StartAction(client, &next);
    // Read before any frame has run: the target is already set when StartAction returns.
    EXPECT_EQ(client.ProgressableTarget(), &Spot(SectionType::TomatoThrow, 1));
    ASSERT_TRUE(RunUntil([&] { return !routing.IsRunning(); }, 5));
    // Still false, so the forced target was taken without going through the end of the tour, which
    // sets this in the full visit above.
    EXPECT_FALSE(client.IsTravelledObjectivesReseted());
}

TEST_F(RoutingTest, AClientWithNowhereToGoIsReportedStuckAndSetsOffOnceASectionIsBought) {
    LoadLevel();
    for (SectionType type : {SectionType::Bricks, SectionType::Rakes, SectionType::TomatoThrow}) {
        Section(type).SetIsBought(false);
    }
    auto& next = world_->Create("Next").AddComponent<GoToNextTargetOrExit>();
    ClientAgent& client = AddClient({0, 0, -12});
    // Coming from the entrance rules out none of the attractions, so the client lacks a target
    // only because none of them is bought.
    client.ForceSetEntranceAsPreviousProgressable();
    const platform::RoutineHandle routing =
        Modules::Tessel::BehaviourAction::StartAction(client, &next);
    world_->Frames(45);
    EXPECT_EQ(client.ProgressableTarget(), nullptr);
    EXPECT_TRUE(routing.IsRunning()) << "it keeps looking";
    auto* stats = Brimvale::ResortStats::Of(&engine());
    ASSERT_NE(stats, nullptr);
    // Exactly one while the routine is still looking: a client counts once, however often it
    // tries.
    EXPECT_EQ(stats->StuckCount(), 1);

    // Nothing tells the client about the purchase; its own running routine has to find the
    // section.
    Section(SectionType::Rakes).SetIsBought(true);
    ASSERT_TRUE(RunUntil([&] { return client.ProgressableTarget() != nullptr; }, 40))
        << "tried again within a second";
    EXPECT_EQ(client.ProgressableTarget()->ParentSection()->Type(), SectionType::Rakes);
    // Finding a target takes the client off the stuck count again.
    EXPECT_EQ(stats->StuckCount(), 0);
}

}  // namespace
}  // namespace routingtest
