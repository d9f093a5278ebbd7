// Adverts, offline earnings, the ad campaign, special offers, the meteor and the VIP client on
// the real game, driven as a player and the console drive them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "agents/SpecialBonusEvent.h"
#include "agents/SpecialBonusType.h"
#include "agents/special/MeteorController.h"
#include "core/EventsController.h"
#include "economy/GameController.h"
#include "meta/AdCampaignController.h"
#include "meta/SpecialBonusController.h"
#include "meta/SpecialBonusIcon.h"
#include "platform/services/HouseAdvertService.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "services/AdsController.h"
#include "services/AdsControllerEvent.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::EventsController;
using Brimvale::SpecialBonusType;
using Brimvale::Controllers::AdCampaignController;
using Brimvale::Controllers::SpecialBonusController;
using Brimvale::Controllers::SpecialBonusIcon;
using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Controllers::Project::AdsButtonState;
using Brimvale::Controllers::Project::AdsController;
using Brimvale::Controllers::Project::AdsControllerEvent;
using nlohmann::json;

// The advert controller's events in the order raised.
struct AdsEvents {
    // The tests compare this whole list, so a missing, extra or misplaced event fails them.
    std::vector<AdsControllerEvent> raised;

    // The handler takes no argument that says which event was raised. The template parameter
    // supplies it, giving each event its own member function to register.
    template <AdsControllerEvent E>
    void On() {
        raised.push_back(E);
    }
    // The object's own address is registered, so it must stay in place while the game raises
    // events. It is called after Start, because each game is built there and earlier events are of
    // no interest.
    void Listen() {
        using enum AdsControllerEvent;
        EventsController::RegisterListener(RewardedAdStarting, this,
                                           &AdsEvents::On<RewardedAdStarting>);
        EventsController::RegisterListener(RewardedAdShowing, this,
                                           &AdsEvents::On<RewardedAdShowing>);
        EventsController::RegisterListener(RewardedAdCompleted, this,
                                           &AdsEvents::On<RewardedAdCompleted>);
        EventsController::RegisterListener(RewardedAdSkipped, this,
                                           &AdsEvents::On<RewardedAdSkipped>);
        EventsController::RegisterListener(RewardedAdNotAvailable, this,
                                           &AdsEvents::On<RewardedAdNotAvailable>);
    }
};

class OffersTest : public testing::Test {
protected:
    // A restart counts as away the frames it runs before its clock reads the time away.
    static double LoadingSeconds() {
        // Measured once and kept for the rest of the process, since it takes two complete game
        // runs. The second run starts 100 seconds after the first; if it reports 100.4 seconds
        // away, the loading accounts for 0.4.
        static const double seconds = [] {
            testsupport::TempDir dir;
            double boot = 0;
            {
                // The inner block destroys the first game before the second is built on the same
                // directory. Only its boot time is carried over.
                testsupport::TestGame first(dir.Path());
                first.RunUntilLoaded();
                boot = first.clocks().BootSeconds();
                first.Run("quit");
            }
            testsupport::TestGame second(dir.Path(), 1.8e9, boot + 100);
            second.RunUntilLoaded();
            return json::parse(second.Run("offline"))["timeAway"].get<double>() - 100;
        }();
        return seconds;
    }
    // Quits and starts again `seconds` of time away later.
    void ComeBackAfter(double seconds) {
        const double boot = game_->clocks().BootSeconds();
        // The running game is gone before LoadingSeconds is evaluated, since its first call runs
        // two games of its own.
        Quit();
        // Subtracting the loading time makes the reported absence come out at `seconds` itself,
        // which the test at exactly one minute depends on.
        Start(boot + seconds - LoadingSeconds());
    }
    // A game past the opening, so every offer is open.
    testsupport::TestGame& Start(double boot = 5000.0) {
        game_ = std::make_unique<testsupport::TestGame>(data_.Path(), 1.8e9, boot);
        // An EXPECT and not an ASSERT, because this function returns a reference and an ASSERT can
        // only leave a function that returns void.
        EXPECT_TRUE(game_->RunUntilLoaded());
        Run("tutorial complete all");
        return *game_;
    }
    json Run(const std::string& command) { return json::parse(game_->Run(command)); }
    void Quit() {
        // The quit command runs before the game is destroyed, and the tests then read the files or
        // start the next game on the same directory.
        Run("quit");
        game_.reset();
    }
    AdsController& Ads() { return *AdsController::Instance(); }
    // By value: a loop over a member of a temporary answer would outlive it.
    json Clients() { return Run("clients")["clients"]; }

    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
};

// ---- adverts -----------------------------------------------------------------------------

struct AdvertCase {
    const char* outcome;
    // Long enough for the outcome to be final: a few seconds for an advert that is shown, sixteen
    // for one that never becomes available.
    double waitSeconds;
    int rewards;
    std::vector<AdsControllerEvent> events;
    // Whether the button that asked for the advert can be pressed again once the wait is over.
    bool buttonAfter;
};

// Adds the parameter to the shared fixture, which already derives from testing::Test.
class AdvertOutcomeTest : public OffersTest, public testing::WithParamInterface<AdvertCase> {};

TEST_P(AdvertOutcomeTest, EachHouseAdvertOutcomeGrantsExactlyWhenItShould) {
    const AdvertCase& expected = GetParam();
    Start();
    Run(std::string("ads ") + expected.outcome + " 1");
    game_->Seconds(1);  // the first advert has loaded (or failed to)
    AdsEvents events;
    events.Listen();
    // Stands in for a view's button. The controller is given its address and switches it, so it
    // has to outlive the request.
    AdsButtonState button;
    int rewards = 0;
    // No close callback is passed; a skipped advert can be recognised from the events instead.
    Ads().ShowLoadedRewardAd(
        &button, [&] { ++rewards; }, nullptr);
    game_->Seconds(expected.waitSeconds);
    EXPECT_EQ(rewards, expected.rewards);
    EXPECT_EQ(events.raised, expected.events);
    EXPECT_EQ(button.Interactable(), expected.buttonAfter);
    // Nothing more arrives later, whatever the service does next.
    game_->Seconds(20);
    EXPECT_EQ(rewards, expected.rewards);
}

using enum AdsControllerEvent;
// Each request raises RewardedAdStarting, and RewardedAdShowing follows only if an advert could be
// had. A reward or a skip adds a final event of its own, while a failed show ends after the
// second. A service without adverts and a load that fails look the same to the caller.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdvertOutcomeTest,
    testing::Values(
        AdvertCase{
            "reward", 4, 1, {RewardedAdStarting, RewardedAdShowing, RewardedAdCompleted}, true},
        AdvertCase{"skip", 3, 0, {RewardedAdStarting, RewardedAdShowing, RewardedAdSkipped}, true},
        // A failed show reloads; the button stays off until the next request.
        AdvertCase{"fail-show", 3, 0, {RewardedAdStarting, RewardedAdShowing}, false},
        AdvertCase{"unavailable", 16, 0, {RewardedAdStarting, RewardedAdNotAvailable}, true},
        AdvertCase{"fail-load", 16, 0, {RewardedAdStarting, RewardedAdNotAvailable}, true}),
    [](const testing::TestParamInfo<AdvertCase>& info) {
        // A test name may not contain a dash, so "fail-show" becomes "failshow".
        std::string name = info.param.outcome;
        std::erase(name, '-');
        return name;
    });

TEST_F(OffersTest, ARewardAndACloseReportedTogetherDeliverOnlyTheRewardOnTheThirdFrame) {
    Start();
    Run("ads reward 0");
    game_->Seconds(1);
    AdsEvents events;
    events.Listen();
    int rewards = 0;
    int closes = 0;
    Ads().ShowLoadedRewardAd(
        nullptr, [&] { ++rewards; }, [&] { ++closes; });
    // Shown at once; the close button waits its end card, then reward and close come together.
    game_->Seconds(platform::HouseAdvertService::endCardSeconds);
    // The service is asked directly for its card, because the test has to know the exact frame in
    // which it closes.
    platform::HouseAdvertService& house = *Ads().HouseAdvert();
    // One frame at a time, so that the loop stops on the closing frame. A longer step could run
    // past the frames counted below.
    while (house.Card().visible) {
        game_->Frames(1);
    }
    // The frame that closed the card saw the reports first.
    game_->Frames(1);
    // Two frames have seen the reports by now, the closing one and the one after it. The next is
    // the third and must deliver.
    EXPECT_EQ(rewards, 0) << "delivered on the third frame that sees it";
    game_->Frames(1);
    EXPECT_EQ(rewards, 1);
    // Both were reported, but the reward settles the request and the close callback is dropped.
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(events.raised, (std::vector<AdsControllerEvent>{RewardedAdStarting, RewardedAdShowing,
                                                              RewardedAdCompleted}));
}

TEST_F(OffersTest, TwoRequestsInARowCallOnlyTheSecondCaller) {
    Start();
    Run("ads reward 0");
    game_->Seconds(1);
    int first = 0;
    int second = 0;
    Ads().ShowLoadedRewardAd(
        nullptr, [&] { ++first; }, nullptr);
    Ads().ShowLoadedRewardAd(
        nullptr, [&] { ++second; }, nullptr);
    game_->Seconds(3);
    // The second request takes the place of the first, whose callback is never called. The one
    // advert shown pays the second caller alone.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(OffersTest, WithNoAdsTheRewardComesWithinThreeFramesAndNoAdvertStarts) {
    Start();
    Run("epic grant NoAds");
    AdsEvents events;
    events.Listen();
    int rewards = 0;
    Ads().ShowLoadedRewardAd(
        nullptr, [&] { ++rewards; }, nullptr);
    // Three frames are the same delay as for a real advert's report, so callers see the reward
    // arrive later and not during their own request.
    game_->Frames(3);
    EXPECT_EQ(rewards, 1);
    // Neither the starting nor the showing event is raised, and the count of adverts shown stays
    // at zero: the service was never asked.
    EXPECT_EQ(events.raised, std::vector<AdsControllerEvent>{RewardedAdCompleted});
    EXPECT_EQ(Run("ads")["shown"], 0);
}

TEST_F(OffersTest, FailedLoadsAreRetriedAfterDoublingDelaysUpToAMinute) {
    // The delays for attempts one to eight. They double from 2 to 64 seconds at the sixth attempt
    // and stay there.
    const std::vector<float> delays{2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t attempt = 0; attempt < delays.size(); ++attempt) {
        EXPECT_EQ(AdsController::RetryDelay(static_cast<int>(attempt) + 1), delays[attempt]);
    }
    Start();
    // The loaded advert expires; every load fails from then on: retries after 2, 4, 8 ... s.
    Run("ads fail-load");
    // Two frames are enough for the loaded advert to go and the new load to fail for the first
    // time.
    game_->Frames(2);
    EXPECT_EQ(Ads().RewardedRetryAttempt(), 1);
    // The first retry is due after 2 seconds, so 2.5 reach it. The next follows 4 seconds later,
    // at about 6, and the two waits add up to 6.5.
    game_->Seconds(2.5);
    EXPECT_EQ(Ads().RewardedRetryAttempt(), 2);
    game_->Seconds(4);
    EXPECT_EQ(Ads().RewardedRetryAttempt(), 3);
    Run("ads reward");
    // The third retry is due 8 seconds after the second, at about 14. This wait runs to 18.5, so
    // the load that now succeeds has taken place.
    game_->Seconds(12);
    EXPECT_EQ(Ads().RewardedRetryAttempt(), 0) << "a load that succeeds starts the count again";
    EXPECT_EQ(Run("ads")["state"], "ready");
}

TEST_F(OffersTest, TheAdsCommandReportsAndRefusesBadArguments) {
    Start();
    const json state = Run("ads skip 2.5");
    EXPECT_EQ(state["outcome"], "skip");
    EXPECT_EQ(state["delay"], 2.5);
    // An unknown outcome, a negative delay, a delay that is not a number and a word that is no
    // outcome are each refused.
    for (const char* wrong : {"ads later", "ads reward -1", "ads reward soon", "ads close"}) {
        EXPECT_TRUE(Run(wrong).contains("error")) << wrong;
    }
    // The refused commands left the outcome set before them in place.
    EXPECT_EQ(Run("ads")["outcome"], "skip");
}

// ---- offline earnings ----------------------------------------------------------------------

TEST_F(OffersTest, AnHourAwayIsOfferedAndTheAdvertPaysTwiceOnce) {
    Start();
    game_->Seconds(20);
    ComeBackAfter(3600);
    const json offer = Run("offline");
    const double away = offer["timeAway"];
    // The tight tolerance works because ComeBackAfter has taken the loading time out of the
    // absence.
    EXPECT_NEAR(away, 3600.0, 0.01);
    EXPECT_EQ(offer["shown"], true);
    // The rate is read after the return and multiplied by the absence, which recomputes the offer
    // independently of the command's answer.
    const double rate = SectionsController::Instance()->GetResortMoneyEarningsPerSecond();
    const double amount = offer["amount"].get<double>();
    // The tolerance is relative to the amount, since offers grow with the resort and a fixed one
    // would fit only one size.
    EXPECT_NEAR(amount, rate * away, 1e-6 * amount);
    EXPECT_DOUBLE_EQ(offer["amountAdvert"].get<double>(), 2 * amount);
    EXPECT_DOUBLE_EQ(offer["amountDiamonds"].get<double>(), 3 * amount);

    const double before = GameController::Instance()->Money();
    Run("ads reward 0");
    Run("offline collect advert");
    EXPECT_EQ(Run("offline")["shown"], true) << "open until the reward comes";
    game_->Seconds(3);
    EXPECT_EQ(Run("offline")["shown"], false);
    const double earned = GameController::Instance()->Money() - before;
    // The wallet also receives the resort's running income in these three seconds, so the sum is
    // given a range. The lower end must be reached in full.
    EXPECT_GE(earned, 2 * amount);
    EXPECT_LT(earned, 2 * amount + 100) << "the advert pays once (and the resort's own few coins)";

    // The analytics report lists the advert watched.
    Quit();
    // The events are written one JSON object per line. The game has been closed first, so the file
    // is read in its final state.
    std::ifstream typed(data_.Path() / "analytics" / "typed.jsonl");
    int watched = 0;
    for (std::string line; std::getline(typed, line);) {
        const json event = json::parse(line);
        // Events of other kinds may lack these fields. The empty defaults let them fail the
        // comparison quietly instead of throwing.
        watched += event.value("kind", "") == "ad" && event.value("action", "") == "Show" &&
                           event.value("placement", "") == "OfflineView"
                       ? 1
                       : 0;
    }
    EXPECT_EQ(watched, 1);

    // So does the funnel report.
    const auto tool =
        std::filesystem::path(BRIMVALE_CONTENT_DIR).parent_path() / "tools" / "analytics-report";
    const auto out = data_.Path() / "report.json";
    // The paths are quoted for the shell, so a directory with spaces still arrives as one
    // argument. The test needs python3 on the path.
    const std::string command = "python3 '" + tool.string() + "' --json '" + data_.Path().string() +
                                "' > '" + out.string() + "'";
    // The call waits for the tool to finish, so the report is complete before it is opened. A
    // failing tool stops the test here, before an empty file is parsed.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream reportFile(out);
    const json report = json::parse(reportFile);
    EXPECT_EQ(report["adverts"]["OfflineView"],
              json::parse(R"({"requested": 1, "watched": 1, "watchedSecondService": 1})"));
    EXPECT_EQ(report["resorts"], json::array({1}));
}

struct AwayCase {
    double away;
    bool manager;
    bool shown;
    // The seconds that must be paid, which can be fewer than the seconds away. It is not looked at
    // when no offer is shown.
    float paid;
};

class OfflineAwayTest : public OffersTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineAwayTest, TheTimeAwayIsOfferedFromAMinuteAndCappedByTheManager) {
    const AwayCase& expected = GetParam();
    Start();
    if (expected.manager) {
        // The upgrade is bought with diamonds before the game is left, so the longer cap is in
        // force for the absence that follows.
        Run("diamonds add 1000");
        Run("epic upgrade OfflineManager");
    }
    ComeBackAfter(expected.away);
    const json offer = Run("offline");
    EXPECT_EQ(offer["shown"], expected.shown);
    // Below a minute there is no offer, so there is nothing to compare.
    if (expected.shown) {
        const double paid = offer["paidTime"];
        EXPECT_NEAR(paid, expected.paid, 0.01);
        const double rate = SectionsController::Instance()->GetResortMoneyEarningsPerSecond();
        // The amount follows the paid time and not the time away: five hours without the manager
        // are worth 7200 seconds of income.
        EXPECT_NEAR(offer["amount"].get<double>(), rate * paid, 1e-3);
    }
}

// 59 and 60 seconds lie on either side of the limit. Five hours are 18000 seconds, cut to 7200
// without the manager and paid in full with it. Twelve hours are 43200 seconds, which the
// manager's own cap cuts to 36000.
INSTANTIATE_TEST_SUITE_P(Absences, OfflineAwayTest,
                         testing::Values(AwayCase{59, false, false, 0},
                                         AwayCase{60, false, true, 60},
                                         AwayCase{5 * 3600, false, true, 7200},
                                         AwayCase{5 * 3600, true, true, 18000},
                                         AwayCase{12 * 3600, true, true, 36000}),
                         [](const testing::TestParamInfo<AwayCase>& info) {
                             // The suffix keeps the two five-hour cases apart, as "18000s" and
                             // "18000sWithManager"; test names within a suite must be unique.
                             return std::to_string(static_cast<int>(info.param.away)) + "s" +
                                    (info.param.manager ? "WithManager" : "");
                         });

TEST_F(OffersTest, DiamondsTripleTheOfferOnlyWhenTheyCanBePaid) {
    Start();
    ComeBackAfter(600);
    // With no diamonds the command answers an error, and the offer must remain open so that
    // another way to collect is still there.
    EXPECT_TRUE(Run("offline collect diamonds").contains("error"));
    EXPECT_EQ(Run("offline")["shown"], true);
    Run("diamonds add 25");
    // Read while the offer is still open, before collecting closes it.
    const double triple = Run("offline")["amountDiamonds"];
    const double before = GameController::Instance()->Money();
    const json paid = Run("offline collect diamonds");
    EXPECT_EQ(paid["shown"], false);
    EXPECT_EQ(paid["diamonds"], 5.0);
    // No frame runs between the two readings of the wallet, so the resort adds nothing and the
    // payment can be compared without a margin.
    EXPECT_DOUBLE_EQ(GameController::Instance()->Money() - before, triple);
}

TEST_F(OffersTest, ComingBackFromTheViewsOwnAdvertDoesNotOpenItAgain) {
    Start();
    ComeBackAfter(600);
    // Noted before the clock is moved, so the payment is measured against the ten-minute offer and
    // not against the longer absence.
    const double doubled = Run("offline")["amountAdvert"];
    const double before = GameController::Instance()->Money();
    Run("ads reward 3");
    Run("offline collect advert");
    // The advert sends the game to the background for longer than the absence offered.
    Run("clock advance 1200 1200");
    // Long enough for the three-second countdown and the delivery of the reward after it.
    game_->Seconds(6);
    EXPECT_EQ(Run("offline")["shown"], false);
    // The offer that was open is paid, once; the longer absence is not offered on top.
    const double earned = GameController::Instance()->Money() - before;
    // Twenty minutes away would be worth more than the offer of ten, so the two bounds also show
    // which absence was paid.
    EXPECT_GE(earned, doubled);
    EXPECT_LT(earned, doubled + 100);
    // A view that opened late would appear in these two seconds.
    game_->Seconds(2);
    EXPECT_EQ(Run("offline")["shown"], false);
}

TEST_F(OffersTest, BeforeTheLightsStepNoOfferIsShownAndThatAbsenceIsNeverPaid) {
    // Start is avoided here because it completes the tutorial, and this test needs a game still in
    // its opening.
    game_ = std::make_unique<testsupport::TestGame>(data_.Path());
    ASSERT_TRUE(game_->RunUntilLoaded());
    const double boot = game_->clocks().BootSeconds();
    Quit();
    game_ = std::make_unique<testsupport::TestGame>(data_.Path(), 1.8e9, boot + 3600);
    ASSERT_TRUE(game_->RunUntilLoaded());
    EXPECT_EQ(Run("offline")["shown"], false);
    // The offers become available now, but the hour spent away has already been passed over and
    // must not come back.
    Run("tutorial complete all");
    game_->Seconds(5);
    EXPECT_EQ(Run("offline")["shown"], false);
}

// ---- the ad campaign ------------------------------------------------------------------------

TEST_F(OffersTest, TheCampaignCapsAtSixHoursPlusThePremiumMinutesAndRewardsSixAdverts) {
    Start();
    Run("epic grant NoAds");  // each advert rewards within frames
    for (int advert = 0; advert < 7; ++advert) {
        Run("campaign watch");
        // The reward is delivered on the third frame. The next request must not come sooner,
        // because it would take the place of the one still waiting.
        game_->Frames(3);
    }
    json campaign = Run("campaign");
    EXPECT_EQ(campaign["count"], 7);
    // Seven adverts of an hour each would make 25200 seconds; the cap of six hours holds it at
    // 21600. The tolerance allows for the frames run since.
    EXPECT_NEAR(campaign["remaining"].get<double>(), 21600, 1);
    EXPECT_EQ(campaign["multiplier"], 2.0);
    EXPECT_EQ(campaign["view"]["fill"], 1.0);
    EXPECT_EQ(campaign["view"]["free"], true);

    Run("diamonds add 1000");
    // Three levels of ten minutes add 1800 seconds, so the cap rises from 21600 to 23400.
    for (int level = 0; level < 3; ++level) {
        Run("epic upgrade PremiumAdCampaign");  // 10 minutes a level
    }
    EXPECT_EQ(Run("campaign")["cap"], 21600.0 + 1800.0);

    const double diamonds = GameController::Instance()->Diamonds();
    EXPECT_EQ(Run("campaign claim")["claimed"], true);
    // The seventh advert does not raise the reward. The 35 diamonds are paid for reaching six.
    EXPECT_EQ(GameController::Instance()->Diamonds() - diamonds, 35.0);
    EXPECT_TRUE(Run("campaign claim").contains("error")) << "once a cycle";
}

TEST_F(OffersTest, ClaimingBeforeTheSixthAdvertDoesNothing) {
    Start();
    Run("epic grant NoAds");
    // One advert short of the six that are needed.
    for (int advert = 0; advert < 5; ++advert) {
        Run("campaign watch");
        game_->Frames(3);
    }
    EXPECT_TRUE(Run("campaign claim").contains("error"));
    const json campaign = Run("campaign");
    EXPECT_EQ(campaign["claimed"], false);
    // A refused claim leaves the progress as it was. Five adverts fill the bar to 0.857, not to
    // five sixths, which would be 0.833.
    EXPECT_FLOAT_EQ(campaign["view"]["fill"].get<float>(), 0.857f);
}

TEST_F(OffersTest, TheCampaignAndItsCooldownRunOnWhileTheGameIsClosed) {
    Start();
    Run("epic grant NoAds");
    for (int advert = 0; advert < 6; ++advert) {
        Run("campaign watch");
        game_->Frames(3);
    }
    Run("campaign claim");
    // Read before the quit, because the clocks go away with the game.
    double boot = game_->clocks().BootSeconds();
    Quit();

    // Three hours away from a campaign of six: three are left, the cooldown has run three.
    Start(boot + 3 * 3600);
    game_->Frames(1);
    json campaign = Run("campaign");
    // The remaining time went on falling while the game was closed: 21600 less 10800 leaves 10800.
    // The two seconds of tolerance cover the frames of both runs.
    EXPECT_NEAR(campaign["remaining"].get<double>(), 3 * 3600, 2);
    // The cooldown began with the claim and lasts a day, so 75600 of its 86400 seconds are left.
    EXPECT_NEAR(campaign["cooldown"].get<double>(), 86400 - 3 * 3600, 2);
    EXPECT_EQ(campaign["claimed"], true);
    boot = game_->clocks().BootSeconds();
    Quit();

    // A day later the campaign is over and the cycle starts again.
    Start(boot + 86400);
    game_->Frames(2);
    campaign = Run("campaign");
    // After 27 hours in all, both the six hours of profit and the day of cooldown have run out, so
    // each field is back at its starting value.
    EXPECT_EQ(campaign["remaining"], 0.0);
    EXPECT_EQ(campaign["claimed"], false);
    EXPECT_EQ(campaign["count"], 0);
    EXPECT_EQ(campaign["multiplier"], 1.0);
}

TEST_F(OffersTest, ACampaignDoublesTheProfitOfAService) {
    Start();
    // The rate before the campaign is the yardstick. The same section is asked again below, so
    // that only the multiplier can differ.
    const double plain = SectionsController::Instance()->GetMoneyEarningsPerSecond(
        Brimvale::Data::SectionType::Bricks);
    Run("epic grant NoAds");
    Run("campaign watch");
    // Three frames deliver the advert's reward, and the campaign starts with it.
    game_->Frames(3);
    EXPECT_DOUBLE_EQ(SectionsController::Instance()->GetMoneyEarningsPerSecond(
                         Brimvale::Data::SectionType::Bricks),
                     2 * plain);
}

// ---- special bonuses --------------------------------------------------------------------------

TEST_F(OffersTest, AtMostTwoIconsShowAndAHiddenIconsSlotStaysBlockedForThirtySeconds) {
    Start();
    SpecialBonusController& bonuses = *SpecialBonusController::Instance();
    // More icons than places become due together, so the limit of two is what decides the count.
    for (SpecialBonusIcon* icon : bonuses.specialIcons()) {
        icon->SetTimeToShow(0);
    }
    game_->Seconds(2.1);
    int visible = 0;
    for (const SpecialBonusIcon* icon : bonuses.specialIcons()) {
        visible += icon->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 2);
    // The slots are asserted because the next step reads through the first one.
    ASSERT_NE(bonuses.firstSlot(), nullptr);
    ASSERT_NE(bonuses.secondSlot(), nullptr);

    const SpecialBonusType first = bonuses.firstSlot()->Type();
    bonuses.HideIconAndRestartTimer(first);
    // Every hidden icon is made due, the one just hidden included. From here on only the slot's
    // lock can keep them away.
    for (SpecialBonusIcon* icon : bonuses.specialIcons()) {
        if (!icon->IsVisible()) {
            icon->SetTimeToShow(0);
        }
    }
    game_->Seconds(29);
    // The slot still holds its icon although that icon is hidden, which is how the place stays
    // taken during the lock.
    EXPECT_NE(bonuses.firstSlot(), nullptr) << "blocked for the lock time";
    visible = 0;
    for (const SpecialBonusIcon* icon : bonuses.specialIcons()) {
        visible += icon->IsVisible() ? 1 : 0;
    }
    // The one visible icon is the one in the second slot, which was not touched.
    EXPECT_EQ(visible, 1);
    // This brings the time to 31.1 seconds, past the lock of thirty and at least one tick further,
    // when a due icon can move in.
    game_->Seconds(2.1);
    visible = 0;
    for (const SpecialBonusIcon* icon : bonuses.specialIcons()) {
        visible += icon->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(visible, 2) << "the freed slot takes the next icon";
}

TEST_F(OffersTest, AnIgnoredIconHidesAfterItsIdleTimeAndComesBackAfterItsRange) {
    Start();
    SpecialBonusController& bonuses = *SpecialBonusController::Instance();
    SpecialBonusIcon& meteor = *bonuses.GetSpecialBonusIconByType(SpecialBonusType::Meteor);
    for (SpecialBonusIcon* icon : bonuses.specialIcons()) {
        // The other icons are put off by 1e6 seconds, so neither slot can be taken by an icon this
        // test is not about.
        icon->SetTimeToShow(icon == &meteor ? 0 : 1e6f);
    }
    game_->Seconds(1.1);
    ASSERT_TRUE(meteor.IsVisible());
    game_->Seconds(meteor.specialIconData().visibleIdleTime + 0.5f);
    EXPECT_FALSE(meteor.IsVisible());
    // The timer was drawn when the icon hid and has been running for a moment since, so it may
    // already lie a little below the range's minimum.
    EXPECT_GE(meteor.TimeToShow(), meteor.specialIconData().showTimeRangeMin - 1);
    EXPECT_LE(meteor.TimeToShow(), meteor.specialIconData().showTimeRangeMax);
    // The icon also has to wait for the thirty-second lock on its slot if that is longer than its
    // own timer. Adding 31 seconds and one tick covers either order.
    game_->Seconds(meteor.TimeToShow() + 31 + 1.1);
    EXPECT_TRUE(meteor.IsVisible());
}

TEST_F(OffersTest, FrequentOffersComeBackSoonerUnlessThePlayerOwnsNoAds) {
    Start();
    SpecialBonusController& bonuses = *SpecialBonusController::Instance();
    SpecialBonusIcon& vip = *bonuses.GetSpecialBonusIconByType(SpecialBonusType::Vip);
    const float min = vip.specialIconData().showTimeRangeMin;
    const float max = vip.specialIconData().showTimeRangeMax;
    // Six uses make this a frequent offer, and its waiting range then starts and ends 30 seconds
    // earlier.
    vip.SetPlayerUsedCount(6);
    // The waiting time is random, and a single draw could fall into the expected range by luck.
    // Twenty draws make a wrong range much harder to miss.
    for (int draw = 0; draw < 20; ++draw) {
        bonuses.HideIconAndRestartTimer(SpecialBonusType::Vip);
        EXPECT_GE(vip.TimeToShow(), min - 30);
        EXPECT_LE(vip.TimeToShow(), max - 30);
    }
    Run("epic grant NoAds");
    for (int draw = 0; draw < 20; ++draw) {
        bonuses.HideIconAndRestartTimer(SpecialBonusType::Vip);
        // Owning NoAds restores the plain range even though the use count is still six.
        EXPECT_GE(vip.TimeToShow(), min);
        EXPECT_LE(vip.TimeToShow(), max);
    }
}

TEST_F(OffersTest, AcceptedTimedBonusesRunTogetherAndTheActiveOneIsNotOfferedAgain) {
    Start();
    Run("epic grant NoAds");
    Run("diamonds add 1000");
    Run("epic upgrade FasterPunishment");  // 5 s more
    EXPECT_EQ(Run("bonus accept FastProgress")["shown"], true);
    // The first bonus is granted within these frames, before the second request can take its
    // place.
    game_->Frames(3);
    Run("bonus accept InstantEntrance");
    game_->Frames(3);
    SpecialBonusController& bonuses = *SpecialBonusController::Instance();
    EXPECT_TRUE(bonuses.IsFastProgressActive());
    EXPECT_TRUE(bonuses.IsInstantEntryActive());
    // The usual minute plus the 5 seconds of the upgrade, less the few frames that have run.
    EXPECT_NEAR(bonuses.FastProgressTime(), 65, 0.5);
    EXPECT_EQ(bonuses.GetSpecialBonusIconByType(SpecialBonusType::FastProgress)->PlayerUsedCount(),
              1);

    // The active bonus is made due on purpose. It is the only icon that could appear, so if it
    // stays hidden that is because it is still running.
    for (SpecialBonusIcon* icon : bonuses.specialIcons()) {
        icon->SetTimeToShow(icon->Type() == SpecialBonusType::FastProgress ? 0 : 1e6f);
    }
    game_->Seconds(3);
    EXPECT_FALSE(bonuses.IsIconVisible(SpecialBonusType::FastProgress));

    // Fast progress divides the shown processing time.
    const auto* bricks =
        SectionsController::Instance()->GetSectionByType<Brimvale::Components::SectionUniversal>(
            Brimvale::Data::SectionType::Bricks);
    ASSERT_NE(bricks, nullptr);
    // Measured while the bonus is active, to be compared with the time after it has ended.
    const float fast = SectionsController::GetProcessingTimeWithFastProgressBonus(bricks);
    // Longer than the 65 seconds of the bonus, so it has run out before the next check.
    game_->Seconds(70);
    EXPECT_FALSE(bonuses.IsFastProgressActive());
    // Without the bonus the time must be longer by exactly the multiplier: at a multiplier of 2, a
    // fast time of 1.5 seconds goes back to 3.
    EXPECT_FLOAT_EQ(SectionsController::GetProcessingTimeWithFastProgressBonus(bricks),
                    fast * bonuses.CachedFastProgressMultiplier());
}

TEST_F(OffersTest, UseCountsAndTheDragonFlagSurviveARestart) {
    Start();
    Run("epic grant NoAds");
    Run("bonus accept Meteor");
    // The use is counted when the reward arrives, so these frames must run before the game quits.
    game_->Frames(3);
    SpecialBonusController::Instance()->SetUsingDragonFirstTime(false);
    Quit();
    // The second game starts at the default boot seconds, as no absence is being tested. It reads
    // the same data directory, so the values below come from what the first one saved.
    Start();
    SpecialBonusController& bonuses = *SpecialBonusController::Instance();
    EXPECT_EQ(bonuses.GetSpecialBonusIconByType(SpecialBonusType::Meteor)->PlayerUsedCount(), 1);
    EXPECT_FALSE(bonuses.UsingDragonFirstTime());
}

TEST_F(OffersTest, BeforeTheLightsStepNoIconShowsAndNoTimerRuns) {
    game_ = std::make_unique<testsupport::TestGame>(data_.Path());
    ASSERT_TRUE(game_->RunUntilLoaded());
    SpecialBonusController& bonuses = *SpecialBonusController::Instance();
    std::vector<float> before;
    for (SpecialBonusIcon* icon : bonuses.specialIcons()) {
        // One icon is already due and the others have 50 seconds left. This separates the two
        // rules: a due icon must not appear, and a waiting one must not count down.
        icon->SetTimeToShow(icon == bonuses.specialIcons().front() ? 0 : 50);
        before.push_back(icon->TimeToShow());
    }
    game_->Seconds(5);
    for (size_t i = 0; i < bonuses.specialIcons().size(); ++i) {
        EXPECT_FALSE(bonuses.specialIcons()[i]->IsVisible());
        // Exact equality is right here, since a timer that does not run keeps its value bit for
        // bit.
        EXPECT_EQ(bonuses.specialIcons()[i]->TimeToShow(), before[i]);
    }
}

// ---- meteor and VIP --------------------------------------------------------------------------

TEST(MeteorCrowd, ItsSizeFollowsTheDemonCapacityAndTheMeteorsCap) {
    // The range follows the smaller of capacity and cap: from half of it, rounded down, to one
    // below it. A capacity of 120 is limited to 65 and gives 32 to 64, and 12 gives 6 to 11. One
    // or none gives an empty crowd, not a negative one.
    struct Case {
        int capacity, cap, low, high;
    };
    for (const Case& expected : {Case{12, 65, 6, 11}, Case{120, 65, 32, 64}, Case{6, 65, 3, 5},
                                 Case{1, 65, 0, 0}, Case{0, 65, 0, 0}}) {
        // Both start at -1, a value no case expects, so a result that was never written fails the
        // comparison.
        int low = -1;
        int high = -1;
        MeteorController::CustomersCountRange(expected.capacity, expected.cap, low, high);
        EXPECT_EQ(low, expected.low) << expected.capacity;
        EXPECT_EQ(high, expected.high) << expected.capacity;
    }
}

TEST_F(OffersTest, AnAcceptedMeteorBringsClientsOutsideTheCapacityWhoAreServedAndLeave) {
    Start();
    Run("epic grant NoAds");
    const json offer = Run("bonus show Meteor");
    // The offer names the size of its crowd in its first text argument. The number is read before
    // accepting, because the crowd that lands must be the one announced.
    const int crowd = std::stoi(offer["text"]["arguments"][0].get<std::string>());
    // Three is the low end of the range for a capacity of six demons.
    EXPECT_GE(crowd, 3);
    Run("bonus accept Meteor");
    game_->Seconds(3 + 2 + 3);  // the reward, the 2 s delay, the timeline
    int meteor = 0;
    for (const json& client : Clients()) {
        meteor += client["meteor"].get<bool>() ? 1 : 0;
    }
    // An exact match, which also shows that the capacity did not cut the crowd down.
    EXPECT_EQ(meteor, crowd);
    // Each ordinary client holds at most one of the six demons; the crowd holds none of them.
    const int ordinary = static_cast<int>(Clients().size()) - meteor;
    // With two ordinary clients, for example, at least four demons must still be free. If the
    // crowd took any, the number would fall below that.
    EXPECT_GE(Run("demons")["freeDemons"].get<int>(), 6 - ordinary);
    // Four minutes for the whole crowd to be served and to walk out.
    game_->Seconds(240);
    meteor = 0;
    for (const json& client : Clients()) {
        meteor += client["meteor"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(meteor, 0) << "served and gone";
    EXPECT_EQ(Run("stats")["stuck"], 0);
}

TEST_F(OffersTest, TheDragonDropsAVipWithItsRewardAndIgnoresRequestsWhileBusy) {
    Start();
    Run("money add 1000");
    // Read before the flight, so the payment is compared with the reward in force when the dragon
    // set out.
    const double reward = SpecialBonusController::Instance()->GetVipReward();
    EXPECT_GT(reward, 0);
    EXPECT_EQ(Run("vip")["started"], true);
    // The second request is refused outright and not queued, so a single VIP is dropped.
    EXPECT_EQ(Run("vip")["error"], "the dragon is busy");
    const double before = GameController::Instance()->Money();
    game_->Seconds(15);
    // Stays null unless a VIP is found, which the assertion after the loop relies on.
    json vip;
    for (const json& client : Clients()) {
        if (client["vip"].get<bool>()) {
            vip = client;
        }
    }
    ASSERT_FALSE(vip.is_null());
    EXPECT_NE(vip["state"], "idle");
    // The wallet's sum rounds: before + reward - before can come out a hair under the reward.
    EXPECT_GE(GameController::Instance()->Money() - before, reward * (1 - 1e-12));
    // The dragon still has to leave after the drop. Thirty seconds after the start it must accept
    // a new request.
    game_->Seconds(15);
    EXPECT_EQ(Run("vip")["started"], true) << "free again once it has flown out";
}

}  // namespace
