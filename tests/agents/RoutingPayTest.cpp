// The pay action: the profit of the section being left, 1.5 to 2.5 times that for a VIP, paid
// into the wallet in the action's first step; nothing without a target or at the lifts.

#include <gtest/gtest.h>

#include <algorithm>

#include "agents/ResortStats.h"
#include "agents/RoutingTestWorld.h"
#include "platform/anim/ParticleSystem.h"
#include "sections/IProfitableSection.h"

namespace routingtest {
namespace {

using Brimvale::Controllers::Gameplay::SectionsController;
using Modules::Tessel::Actions::ClientAgentPayAction;

// The cast goes sideways from the section's base to the profit interface and gives null for a
// section that does not implement it.
double ProfitOf(Brimvale::Components::SectionBase& section) {
    return SectionsController::GetProfit(
        dynamic_cast<Brimvale::Components::IProfitableSection*>(&section));
}

TEST_F(RoutingTest, AVipPaysOneAndAHalfToTwoAndAHalfTimesWhatAnOrdinaryClientPays) {
    LoadLevel();
    const double profit = ProfitOf(Section(SectionType::Rakes));
    // The factors below are divided by this profit, so zero has to stop the test here.
    ASSERT_GT(profit, 0);
    ClientAgent& ordinary = AddClient({0, 0, -5});
    ClientAgent& vip = AddClient({2, 0, -5});
    vip.SetIsVipClient(true);
    for (ClientAgent* client : {&ordinary, &vip}) {
        client->SetProgressableObjective(&Spot(SectionType::Rakes, 0), true);
    }
    EXPECT_DOUBLE_EQ(ClientAgentPayAction::GetAmount(ordinary), profit);
    // Both start outside the expected 1.5 to 2.5, on the side that the first draw replaces.
    double lowest = 10;
    double highest = 0;
    for (int i = 0; i < 300; ++i) {
        const double factor = ClientAgentPayAction::GetAmount(vip) / profit;
        lowest = std::min(lowest, factor);
        highest = std::max(highest, factor);
    }
    // The small margin covers rounding when the amount is divided by the profit again.
    EXPECT_GE(lowest, 1.5 - 1e-6);
    EXPECT_LE(highest, 2.5 + 1e-6);
    // The range is one wide, so 1.5 to 1.6 is a tenth of it. With 300 even draws a miss is
    // practically impossible, while a fixed factor would fail one of the two checks.
    EXPECT_LT(lowest, 1.6) << "the whole range is drawn";
    EXPECT_GT(highest, 2.4);
}

TEST_F(RoutingTest, ThePayActionPaysInItsFirstStepAndOnlyForAProfitableTarget) {
    auto& registry = LoadLevel();
    // The lifts are the only section in the test data that is not bought at the start, and one
    // case below uses their stand.
    registry.BuySection(&Lifts());
    auto* stats = Brimvale::ResortStats::Of(&engine());
    ASSERT_NE(stats, nullptr);
    struct Case {
        const char* name;
        ProgressableObjective* target;
        double paid;
    };
    const std::vector<Case> cases = {
        {"the entrance", &Spot(SectionType::ParkEntrance, 0),
         ProfitOf(Section(SectionType::ParkEntrance))},
        {"an attraction", &Spot(SectionType::TomatoThrow, 1),
         ProfitOf(Section(SectionType::TomatoThrow))},
        {"the lifts earn nothing", &Spot(SectionType::Lifts, 0), 0},
        {"no target", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientAgent& client = AddClient({0, 0, -5});
        client.SetProgressableObjective(c.target, true);
        // The wallet and the statistics carry over from case to case, so each case compares
        // differences, not totals.
        const double before = Money();
        const double statsBefore = stats->MoneyPaid();
        const platform::RoutineHandle paying =
            Modules::Tessel::BehaviourAction::StartAction(client, &PayAction());
        // No frame runs between the start and this check, so a payment made only after the
        // action's first wait would fail it.
        EXPECT_DOUBLE_EQ(Money() - before, c.paid) << "paid before the start returns";
        EXPECT_DOUBLE_EQ(stats->MoneyPaid() - statsBefore, c.paid);
        auto* particles = client.ClientAgentParticles()->Find(
            Brimvale::Components::ClientAgentParticles::ParticleType::Pay);
        ASSERT_NE(particles, nullptr);
        // Each case has a new client, so particles left playing by an earlier payment cannot
        // affect this.
        EXPECT_EQ(particles->IsPlaying(), c.paid > 0);
        // The action waits a frame even when it paid nothing.
        EXPECT_TRUE(paying.IsRunning());
        Frame();
        EXPECT_FALSE(paying.IsRunning()) << "it ends after one frame";
    }
}

}  // namespace
}  // namespace routingtest
