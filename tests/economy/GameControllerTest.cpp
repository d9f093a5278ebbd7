/*
 * Checks the wallet's arithmetic, its change events and its save record. The fixture builds a
 * GameController in a small test engine and registers a WalletEvents that logs the announcements
 * as strings, so a test can compare both their number and their order. Balances are held between
 * zero and the largest double, whether the amount comes from a call or from a restored record. The
 * event registry is static and shared between tests, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "core/EventsController.h"
#include "core/SaveRecords.h"
#include "economy/GameController.h"
#include "economy/GameControllerEvent.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Gameplay::GameControllerEvent;
using Brimvale::Controllers::Gameplay::GameControllerSaveData;

// Money, diamonds and reset share one list, so the order between different events can be checked
// too.
struct WalletEvents {
    std::vector<std::string> seen;
    void OnMoney(bool punch) {
        seen.push_back(std::string("money:") + (punch ? "punch" : "quiet"));
    }
    void OnDiamonds(bool punch) {
        seen.push_back(std::string("diamonds:") + (punch ? "punch" : "quiet"));
    }
    void OnReset() { seen.push_back("reset"); }
};

class GameControllerTest : public ::testing::Test {
protected:
    // The members, wallet included, are built before this body runs, so nothing announced while
    // the wallet is created reaches the log.
    GameControllerTest() {
        EventsController::Reset();
        EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &events,
                                           &WalletEvents::OnMoney);
        EventsController::RegisterListener(GameControllerEvent::DiamondsValueChanged, &events,
                                           &WalletEvents::OnDiamonds);
        EventsController::RegisterListener(GameControllerEvent::GameReseted, &events,
                                           &WalletEvents::OnReset);
    }
    // This body runs before the members are destroyed, so the registry lets go of its pointer to
    // events while that object still exists.
    ~GameControllerTest() override { EventsController::Reset(); }

    testsupport::TestEngine world;
    GameController& wallet = world.Create("wallet").AddComponent<GameController>();
    WalletEvents events;
};

TEST_F(GameControllerTest, BalancesStopAtZeroAndEveryChangeIsAnnouncedOnce) {
    wallet.AddMoney(100, true);
    EXPECT_TRUE(wallet.HasMoney(100));
    EXPECT_FALSE(wallet.HasMoney(100.01));
    wallet.RemoveMoney(100);
    EXPECT_EQ(wallet.Money(), 0);
    wallet.AddMoney(10, false);
    // Removing 25 from 10 stops at zero instead of failing; TryPayMoney below refuses an amount
    // the balance cannot cover.
    wallet.RemoveMoney(25);
    EXPECT_EQ(wallet.Money(), 0);
    wallet.AddMoney(0, false);
    EXPECT_FALSE(wallet.TryPayMoney(1));
    wallet.ForceSetMoneyCount(500);
    EXPECT_TRUE(wallet.TryPayMoney(200));
    EXPECT_EQ(wallet.Money(), 300);
    // 100 + 10 + 0 = 110: the forced 500 is left out, and spending does not lower the total.
    EXPECT_EQ(wallet.TotalEarnedMoney(), 110) << "only AddMoney counts towards the lifetime total";
    // One punch and six quiet events for seven changes. Adding 0 and removing more than there is
    // are announced as well, while the refused TryPayMoney(1) is silent.
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"money:punch", "money:quiet", "money:quiet", "money:quiet",
                                        "money:quiet", "money:quiet", "money:quiet"}));

    events.seen.clear();
    wallet.AddDiamonds(30, true);
    EXPECT_TRUE(wallet.TryPayDiamonds(30));
    wallet.RemoveDiamonds(5);
    EXPECT_EQ(wallet.Diamonds(), 0);
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"diamonds:punch", "diamonds:quiet", "diamonds:quiet"}));
}

TEST_F(GameControllerTest, ResetGameEmptiesMoneyOnlyAndAnnouncesIt) {
    wallet.AddMoney(1000, false);
    wallet.AddDiamonds(7, false);
    // Thirty frames make the one second of play time expected below, which ResetGame must leave
    // alone.
    world.Frames(30);
    events.seen.clear();
    wallet.ResetGame();
    EXPECT_EQ(wallet.Money(), 0);
    EXPECT_EQ(wallet.Diamonds(), 7);
    EXPECT_EQ(wallet.TotalEarnedMoney(), 1000);
    EXPECT_NEAR(wallet.PlayTime(), 1.0f, 1e-4f);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"money:quiet", "reset"}));
}

TEST_F(GameControllerTest, TheSaveRecordKeepsItsFieldsInOrderAndRoundTrips) {
    wallet.AddMoney(12.5, false);
    wallet.AddDiamonds(3, false);
    wallet.ClaimRateUsReward();
    world.Frames(3);
    GameControllerSaveData record;
    record.CreateMemento(wallet);
    const nlohmann::ordered_json json = record;
    // rfind with position 0 finds the text only at the very start, so this is a prefix test. It
    // stops before the play time's value, which depends on summed frame times.
    EXPECT_EQ(
        json.dump().rfind(
            R"({"Money":12.5,"TotalEarnedMoney":12.5,"Diamonds":3.0,"IsClaimedRateUsReward":true,"IsRateViewAvailable":true,"PlayTime":)",
            0),
        0u)
        << json.dump();

    // Restoring into a second wallet proves that the values travel through the JSON, not that the
    // first one still holds them.
    GameController& other = world.Create("other").AddComponent<GameController>();
    json.get<GameControllerSaveData>().RestoreMemento(other);
    EXPECT_EQ(other.Money(), 12.5);
    EXPECT_EQ(other.PlayTime(), wallet.PlayTime());
    EXPECT_TRUE(other.IsClaimedRateUsReward());
}

TEST_F(GameControllerTest, BalancesSaturateAtTheLargestAmountInsteadOfBecomingInfinite) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    platform::LogCapture capture;
    wallet.AddMoney(1e308, false);
    // 1e308 + 1e308 would be 2e308, above the largest double of about 1.8e308, and so infinite.
    // The sum is held at the maximum with a warning.
    wallet.AddMoney(1e308, false);
    EXPECT_EQ(wallet.Money(), kLargest);
    EXPECT_EQ(wallet.TotalEarnedMoney(), kLargest);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "largest amount"));
    wallet.AddMoney(1e308, false);
    EXPECT_EQ(wallet.Money(), kLargest);
    wallet.AddMoney(std::nan(""), false);
    EXPECT_EQ(wallet.Money(), kLargest) << "an amount that is not a number changes nothing";
    // Subtracting a negative amount is an addition, so this path could pass the maximum as well.
    wallet.RemoveMoney(-kLargest);
    EXPECT_EQ(wallet.Money(), kLargest);
    wallet.ForceSetMoneyCount(std::numeric_limits<double>::infinity());
    EXPECT_EQ(wallet.Money(), kLargest);

    wallet.AddDiamonds(kLargest, false);
    wallet.AddDiamonds(kLargest, false);
    EXPECT_EQ(wallet.Diamonds(), kLargest);
}

TEST_F(GameControllerTest, ARestoredWalletIsNeverNegative) {
    // Money, lifetime total, diamonds and play time are all negative here, which accounts for the
    // four warnings counted below.
    const GameControllerSaveData record{-5, -1, -3, false, true, -2};
    platform::LogCapture capture;
    record.RestoreMemento(wallet);
    EXPECT_EQ(wallet.Money(), 0);
    EXPECT_EQ(wallet.TotalEarnedMoney(), 0);
    EXPECT_EQ(wallet.Diamonds(), 0);
    EXPECT_EQ(wallet.PlayTime(), 0);
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 4);
}

}  // namespace
