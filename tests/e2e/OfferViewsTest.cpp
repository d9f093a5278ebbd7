// The offers' views on the real game, as a player sees and presses them: the offline earnings,
// the ad campaign, the four special offers, the house advert's card and the right-hand column,
// through the console's views, ui and press.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "agents/SpecialBonusType.h"
#include "core/Extensions.h"
#include "economy/GameController.h"
#include "meta/SpecialBonusController.h"
#include "meta/SpecialBonusIcon.h"
#include "platform/display/Screen.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::SpecialBonusType;
using Brimvale::Controllers::SpecialBonusController;
using Brimvale::Controllers::SpecialBonusIcon;
using Brimvale::Controllers::Gameplay::GameController;
using nlohmann::json;

// A rich text as the interface shows it: pictures as [sprite=N], other tags gone.
std::string AsShown(const std::string& rich) {
    // Pictures are rewritten first because the second pass deletes everything between angle
    // brackets, sprite tags included. "<b>Get</b> <sprite=4>" becomes "<b>Get</b> [sprite=4]" here
    // and "Get [sprite=4]" in the next step.
    const std::string pictures =
        std::regex_replace(rich, std::regex("<sprite=(\\d+)>"), "[sprite=$1]");
    return std::regex_replace(pictures, std::regex("<[^>]*>"), "");
}

// Expected amounts go through the game's own formatter and then AsShown, so they are spelled like
// the texts the ui command returns. The tests can then compare plain strings.
std::string Money(double amount) {
    return AsShown(Brimvale::Utils::Extensions::ToMoneyString(amount, 1, false));
}

// Each test owns one data directory and one running game at a time. The directory stays in place
// when the game is replaced, which is how a restart within a test finds what the earlier run
// saved.
class OfferViewsTest : public testing::Test {
protected:
    // A game past the opening, the fade into it over.
    void Start(double boot = 5000.0) {
        // Only the boot seconds differ from one start to the next, while the 1.8e9 stays the same.
        // An absence is therefore expressed through the boot value alone.
        game_ = std::make_unique<testsupport::TestGame>(data_.Path(), 1.8e9, boot);
        // ASSERT_TRUE needs a function that returns void, and it leaves only Start, not the test
        // that called it.
        ASSERT_TRUE(game_->RunUntilLoaded());
        Run("tutorial complete all");
        game_->Seconds(1.5);
    }
    // Quits and starts again `seconds` later on the device's clock.
    void ComeBackAfter(double seconds) {
        // The clock belongs to the running game, so it is read before the quit. The old game is
        // then destroyed before Start builds the next one; assigning over it would construct the
        // new game while the old one was still alive on the same directory.
        const double boot = game_->clocks().BootSeconds();
        Run("quit");
        game_.reset();
        Start(boot + seconds);
    }
    // Each console command must answer with one JSON document. The parse throws on anything else,
    // which fails the test at that command.
    json Run(const std::string& command) { return json::parse(game_->Run(command)); }
    // Presses and lets the press, a slide or an advert's delivery play out.
    void Press(const std::string& id, double seconds = 0.5) {
        const json pressed = Run("press " + id);
        // The answer repeats the id of the element pressed, and the whole answer is printed if it
        // does not.
        ASSERT_EQ(pressed["pressed"], id) << pressed.dump();
        game_->Seconds(seconds);
    }
    std::vector<std::string> Visible() { return Run("views")["visible"]; }
    bool IsVisible(const std::string& view) {
        // The list is fetched anew for each question, so the answer holds for the frame just run
        // and must be asked again after more time has passed.
        const std::vector<std::string> visible = Visible();
        return std::find(visible.begin(), visible.end(), view) != visible.end();
    }
    // The element of `ui <root>` with that id, or null.
    json Element(const std::string& root, const std::string& id) {
        // An answer without "elements" yields an empty array, so the loop ends at once and the
        // result is null, the same as for an id that is not found. The match is returned as a copy
        // because the answer dies with this call.
        const json ui = Run("ui " + root);
        for (const json& element : ui.value("elements", json::array())) {
            if (element["id"] == id) {
                return element;
            }
        }
        return nullptr;
    }
    std::string TextOf(const std::string& root, const std::string& id) {
        // A missing element gives a readable placeholder instead of an exception from reading text
        // out of null, so a failed comparison says what was wrong.
        const json element = Element(root, id);
        return element.is_null() ? "(not shown)" : element["text"].get<std::string>();
    }
    // The controller is looked up on each call because ComeBackAfter replaces the game. The wallet
    // is read as a number here, free of the rounding in the displayed text.
    double Wallet() { return GameController::Instance()->Money(); }
    SpecialBonusController& Bonuses() { return *SpecialBonusController::Instance(); }
    // Only the icon of `type` may show, at the next tick of the second.
    void OfferIcon(SpecialBonusType type) {
        // Zero makes the wanted icon due at once, while 1e6 seconds is more than eleven days, far
        // beyond what a test plays. No other icon can come due and take a slot in the meantime.
        for (SpecialBonusIcon* icon : Bonuses().specialIcons()) {
            icon->SetTimeToShow(icon->Type() == type ? 0.0f : 1e6f);
        }
        // A span of 2.1 seconds crosses at least two whole-second ticks wherever in a second it
        // begins.
        game_->Seconds(2.1);
    }

    // Declared before the game on purpose: members are destroyed in reverse order, so the game
    // goes first and its directory after it.
    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
};

// ---- offline earnings ----------------------------------------------------------------------

TEST_F(OfferViewsTest, AfterAnHourAwayTheOfflineViewShowsTheEarningsAndItsAdvertPaysTwiceThatOnce) {
    Start();
    game_->Seconds(20);
    ComeBackAfter(3600);
    EXPECT_TRUE(IsVisible("OfflineView"));
    const json offer = Run("offline");
    // This is the plain offer, and the figures on the other two buttons are multiples of it: an
    // amount of 500 must appear as 500, 1000 and 1500, each in the game's money format.
    const double amount = offer["amount"];
    EXPECT_GT(amount, 0);
    EXPECT_EQ(TextOf("OfflineView", "OfflineView/Panel/Earned/Money"), Money(amount));
    EXPECT_EQ(TextOf("OfflineView", "OfflineView/Panel/ButtonCollect/Face/Amount"), Money(amount));
    EXPECT_EQ(TextOf("OfflineView", "OfflineView/Panel/ButtonAdvert/Face/Amount"),
              Money(2 * amount));
    EXPECT_EQ(TextOf("OfflineView", "OfflineView/Panel/ButtonDiamonds/Face/Amount"),
              Money(3 * amount));
    EXPECT_EQ(TextOf("OfflineView", "OfflineView/Panel/ButtonAdvert"), "[sprite=4]Get x2");
    // The 20 is the price in diamonds. The collect test further down relies on it when 25 diamonds
    // leave 5.
    EXPECT_EQ(TextOf("OfflineView", "OfflineView/Panel/ButtonDiamonds"), "Get x3\n[sprite=1] 20");
    // Only the first thirty characters are compared, which ends after the minutes. The restart
    // runs some frames of its own before the absence is measured, so the seconds are not exact.
    EXPECT_EQ(TextOf("OfflineView", "OfflineView/Panel/Absence").substr(0, 30),
              "You were away for 00d 01h 00m ");
    // This game has not been given the OfflineManager, and the view is expected to carry its hint
    // then.
    EXPECT_FALSE(Element("OfflineView", "OfflineView/Panel/ManagerHint/Text").is_null());

    const double before = Wallet();
    // The first word picks how the next adverts end and the number is their delay in seconds, so
    // this advert can reward without a countdown.
    Run("ads reward 0");
    // The wait is shorter than the usual half second to catch the moment when the card is up and
    // the reward has not been delivered yet.
    Press("OfflineView/Panel/ButtonAdvert", 0.2);
    EXPECT_TRUE(IsVisible("HouseAdvertView")) << "the advert's card covers the game";
    EXPECT_TRUE(IsVisible("OfflineView")) << "open until the reward comes";
    game_->Seconds(3);
    EXPECT_FALSE(IsVisible("OfflineView"));
    EXPECT_FALSE(IsVisible("HouseAdvertView"));
    const double earned = Wallet() - before;
    // The lower bound is exact because the resort only adds to the wallet during the wait. The
    // margin of 100 above it covers those coins; a second payment would bring the sum to about
    // four times the amount.
    EXPECT_GE(earned, 2 * amount);
    EXPECT_LT(earned, 2 * amount + 100) << "paid once (and the resort's own few coins)";
    EXPECT_EQ(Run("ads")["rewarded"], 1);
}

// One way to leave the offline view and what it must pay. In the diamonds case 25 are given, the
// price of 20 is taken, 5 are left and the wallet grows by three times the offer.
struct CollectCase {
    const char* name;
    const char* command;  // a press, or the back button
    double diamonds;      // given before
    double factor;        // of the offer paid
    double diamondsLeft;
};

// The base already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test.
class OfflineCollectTest : public OfferViewsTest,
                           public testing::WithParamInterface<CollectCase> {};

TEST_P(OfflineCollectTest, EachWayToCollectPaysItsShareOnce) {
    const CollectCase& expected = GetParam();
    Start();
    ComeBackAfter(600);
    ASSERT_TRUE(IsVisible("OfflineView"));
    // The cases that need no diamonds send an amount of zero, which keeps the steps the same for
    // every case.
    Run("diamonds add " + std::to_string(expected.diamonds));
    game_->Frames(1);  // the view sees the wallet
    const double amount = Run("offline")["amount"];
    const double before = Wallet();
    // The conversion to std::string makes this a comparison of characters; two const char pointers
    // would be compared by address.
    if (std::string(expected.command) == "back") {
        Run("back");
        game_->Seconds(0.5);
    } else {
        Press(expected.command);
    }
    EXPECT_FALSE(IsVisible("OfflineView"));
    // The resort keeps earning while the view closes, hence the margin. It is doubled in the later
    // check because two more seconds of earnings have come in by then.
    EXPECT_NEAR(Wallet() - before, expected.factor * amount, 50);
    // Diamonds are compared exactly, since nothing else in this test gives or takes them.
    EXPECT_EQ(GameController::Instance()->Diamonds(), expected.diamondsLeft);
    game_->Seconds(2);
    EXPECT_NEAR(Wallet() - before, expected.factor * amount, 100) << "never twice";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OfflineCollectTest,
    testing::Values(CollectCase{"Collect", "OfflineView/Panel/ButtonCollect", 0, 1, 0},
                    CollectCase{"Diamonds", "OfflineView/Panel/ButtonDiamonds", 25, 3, 5},
                    // The back button takes the offer as it is: nothing earned is lost.
                    CollectCase{"Back", "back", 0, 1, 0}),
    [](const testing::TestParamInfo<CollectCase>& info) { return info.param.name; });

TEST_F(OfferViewsTest, DiamondsThatCannotBePaidLeaveTheirButtonOffAndTheViewOpen) {
    Start();
    ComeBackAfter(600);
    ASSERT_TRUE(IsVisible("OfflineView"));
    // The button stays on the view when the price cannot be met, but it does not react. The next
    // check shows that the console refuses the press for that reason instead of forcing it
    // through.
    EXPECT_EQ(Element("OfflineView", "OfflineView/Panel/ButtonDiamonds")["interactable"], false);
    EXPECT_EQ(Run("press OfflineView/Panel/ButtonDiamonds")["error"],
              "cannot press \"OfflineView/Panel/ButtonDiamonds\": not interactable");
    // Exactly the price is given, so this also checks the boundary: 20 diamonds are enough for a
    // price of 20.
    Run("diamonds add 20");
    game_->Frames(1);
    EXPECT_EQ(Element("OfflineView", "OfflineView/Panel/ButtonDiamonds")["interactable"], true);
    EXPECT_TRUE(IsVisible("OfflineView"));
}

// ---- the ad campaign ------------------------------------------------------------------------

TEST_F(OfferViewsTest, TheCampaignViewShowsItsStateAndItsButtonsActOnce) {
    Start();
    Run("campaign show");
    game_->Seconds(0.5);
    ASSERT_TRUE(IsVisible("AdCampaignView"));
    EXPECT_EQ(TextOf("AdCampaignView", "AdCampaignView/Panel/Bonus/Text"),
              "Doubled profit: 00:00:00");
    EXPECT_EQ(TextOf("AdCampaignView", "AdCampaignView/Panel/Progress/Reward"), "35 [sprite=1]");
    EXPECT_EQ(TextOf("AdCampaignView", "AdCampaignView/Panel/Actions/ButtonWatch"),
              "[sprite=4] Watch");
    // Before the sixth advert the claim button is absent, not merely switched off, so the check is
    // for a missing element.
    EXPECT_TRUE(Element("AdCampaignView", "AdCampaignView/Panel/Actions/ButtonClaim").is_null());

    Run("ads reward 0");
    Press("AdCampaignView/Panel/Actions/ButtonWatch", 3);
    json campaign = Run("campaign");
    EXPECT_EQ(campaign["count"], 1) << "one advert, one hour";
    // The hour starts when the reward is delivered, somewhere within the three seconds just
    // played. About two seconds of it should be gone, and the tolerance accepts anything from
    // 3596.5 to 3599.5.
    EXPECT_NEAR(campaign["remaining"].get<double>(), 3600 - 2, 1.5);
    // The bar does not follow the plain share of adverts: one of six would be 0.167, yet 0.225 is
    // expected. The comparison is made in float because the JSON number is read back as one.
    EXPECT_FLOAT_EQ(campaign["view"]["fill"].get<float>(), 0.225f);
    // The text is cut after the minutes, as the seconds depend on the frame in which the reward
    // arrived.
    EXPECT_EQ(TextOf("AdCampaignView", "AdCampaignView/Panel/Bonus/Text").substr(0, 22),
              "Doubled profit: 00:59:");

    // With NoAds owned the reward comes within a few frames and no card is shown, so 0.2 seconds
    // per press is enough. Five presses take the count from one to six.
    Run("epic grant NoAds");
    for (int advert = 0; advert < 5; ++advert) {
        Press("AdCampaignView/Panel/Actions/ButtonWatch", 0.2);
    }
    EXPECT_EQ(Run("campaign")["count"], 6);
    EXPECT_EQ(TextOf("AdCampaignView", "AdCampaignView/Panel/Actions/ButtonWatch"), "Free");
    const double diamonds = GameController::Instance()->Diamonds();
    Press("AdCampaignView/Panel/Actions/ButtonClaim");
    // The difference is compared, so diamonds already in the wallet do not matter. The 35 is the
    // figure the progress bar announced above.
    EXPECT_EQ(GameController::Instance()->Diamonds() - diamonds, 35.0);
    EXPECT_FALSE(IsVisible("AdCampaignView")) << "the reward closes the panel";

    Run("campaign show");
    game_->Seconds(0.5);
    // Half a second into a cooldown of a day the hours already read 23. The minutes and seconds
    // are left out of the comparison.
    EXPECT_EQ(TextOf("AdCampaignView", "AdCampaignView/Panel/ComeBack").substr(0, 15),
              "Come back in 23");
    // Once claimed, the button is gone although the count has reached six, so the view offers no
    // second claim in this cycle.
    EXPECT_TRUE(Element("AdCampaignView", "AdCampaignView/Panel/Actions/ButtonClaim").is_null());
    Press("AdCampaignView/Panel/ButtonClose");
    EXPECT_FALSE(IsVisible("AdCampaignView"));
    EXPECT_EQ(Run("campaign")["shown"], false);
}

// ---- special offers -------------------------------------------------------------------------

struct OfferCase {
    // Used both as the argument of the bonus command and for the lookup by name, so it must be
    // spelled as both accept it. It also becomes the name of the test.
    const char* type;
    const char* view;
    const char* figure;  // the element that shows the presenter's text
    // The whole text must match, not just a part of it. Literal plus signs, brackets and dots are
    // therefore escaped in the patterns.
    std::regex text;
};

class SpecialOfferViewTest : public OfferViewsTest,
                             public testing::WithParamInterface<OfferCase> {};

TEST_P(SpecialOfferViewTest, TheOfferShowsItsFigureAndItsButtonsAcceptOrRefuseOnce) {
    const OfferCase& offer = GetParam();
    const std::string view = offer.view;
    Start();
    // The result of the lookup is dereferenced directly, so a new case must use a name that the
    // lookup knows.
    const SpecialBonusType type = *Brimvale::SpecialBonusTypeFromName(offer.type);
    // The reference is good for the whole test because the game is not restarted in it; a restart
    // would build new icons.
    SpecialBonusIcon& icon = *Bonuses().GetSpecialBonusIconByType(type);
    Run("ads reward 0");

    // Refused: closed, the icon waits a full interval, nothing is granted.
    Run(std::string("bonus show ") + offer.type);
    game_->Seconds(0.5);
    ASSERT_TRUE(IsVisible(view));
    EXPECT_TRUE(std::regex_match(TextOf(view, view + "/Panel/" + offer.figure), offer.text))
        << TextOf(view, view + "/Panel/" + offer.figure);
    EXPECT_EQ(TextOf(view, view + "/Panel/ButtonAccept"), "[sprite=4] Watch");
    Press(view + "/Panel/ButtonClose");
    EXPECT_FALSE(IsVisible(view));
    // Closing the offer is not a use. The count stays at zero, so the acceptance below has to
    // bring it to exactly one.
    EXPECT_EQ(icon.PlayerUsedCount(), 0);
    EXPECT_GT(icon.TimeToShow(), 0);

    // Accepted through the advert: granted once, then closed.
    Run(std::string("bonus show ") + offer.type);
    game_->Seconds(0.5);
    Press(view + "/Panel/ButtonAccept", 3);
    EXPECT_EQ(icon.PlayerUsedCount(), 1);
    EXPECT_FALSE(IsVisible(view));
    // Two more seconds give a repeated grant time to show up in the count.
    game_->Seconds(2);
    EXPECT_EQ(icon.PlayerUsedCount(), 1);
}

// The crowd and the VIP's reward are not fixed numbers, so their patterns accept any figure in the
// right form. The two timed offers last a fixed minute and are matched word for word.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialOfferViewTest,
    testing::Values(
        OfferCase{"Meteor", "ExtraCustomersView", "Headline", std::regex("\\+\\d+ customers")},
        OfferCase{"Vip", "VipView", "Headline", std::regex("Reward: \\[sprite=0\\] [0-9,.]+K?")},
        OfferCase{"FastProgress", "FastProgressView", "Body",
                  std::regex("Every attraction works x2 faster for 01:00\\.")},
        OfferCase{"InstantEntrance", "InstantEntryView", "Body",
                  std::regex("Sinners pass the park entrance at once for 01:00\\.")}),
    [](const testing::TestParamInfo<OfferCase>& info) { return info.param.type; });

// ---- the house advert's card ------------------------------------------------------------------

struct CardCase {
    // The outcome and its delay as the ads command takes them. The first word also names the test.
    const char* ads;
    bool closeAtOnce;  // a skipping player's close button is there from the start
    bool pressClose;   // after `wait`
    double wait;
    bool granted;
    bool buttonAfter;  // the offer's advert button pressable again
};

class HouseAdvertCardTest : public OfferViewsTest, public testing::WithParamInterface<CardCase> {};

TEST_P(HouseAdvertCardTest, TheCardGoesThroughItsAdvertAndGrantsOnlyARewardedOne) {
    const CardCase& expected = GetParam();
    Start();
    Run(std::string("ads ") + expected.ads);
    // The second lets an advert with the new outcome load before the offer asks for one.
    game_->Seconds(1);
    Run("bonus show InstantEntrance");
    game_->Seconds(0.5);
    Press("InstantEntryView/Panel/ButtonAccept", 0.2);
    if (std::string(expected.ads).starts_with("unavailable")) {
        EXPECT_FALSE(IsVisible("HouseAdvertView")) << "no advert, no card";
    } else {
        ASSERT_TRUE(IsVisible("HouseAdvertView"));
        EXPECT_EQ(TextOf("HouseAdvertView", "HouseAdvertView/Title"), "Brimvale presents");
        EXPECT_EQ(TextOf("HouseAdvertView", "HouseAdvertView/Feature0/Text").substr(0, 14),
                  "Epic upgrades:");
        // The remaining seconds change from frame to frame, so only the words in front of them are
        // compared.
        EXPECT_EQ(TextOf("HouseAdvertView", "HouseAdvertView/Countdown/Text").substr(0, 10),
                  "Reward in ");
        EXPECT_EQ(Element("HouseAdvertView", "HouseAdvertView/ButtonClose").is_null(),
                  !expected.closeAtOnce);
        // The offer under the card cannot be pressed again.
        EXPECT_EQ(Run("press InstantEntryView/Panel/ButtonAccept")["error"],
                  "cannot press \"InstantEntryView/Panel/ButtonAccept\": not interactable");
    }
    // The wait decides the result. With "reward 1", 0.2 + 1.2 seconds is past the countdown, so
    // closing earns the reward. With "skip 5", closing after 0.7 seconds comes long before the
    // end. "unavailable" needs more than fifteen seconds until the request is given up and the
    // button returns.
    game_->Seconds(expected.wait);
    if (expected.pressClose) {
        Press("HouseAdvertView/ButtonClose", 0.3);
    }
    game_->Seconds(0.5);
    EXPECT_FALSE(IsVisible("HouseAdvertView"));
    EXPECT_EQ(Bonuses().IsInstantEntryActive(), expected.granted);
    EXPECT_EQ(IsVisible("InstantEntryView"), !expected.granted) << "no reward, the offer stays";
    // After a grant the offer is closed and has no button left to look at.
    if (!expected.granted) {
        EXPECT_EQ(
            Element("InstantEntryView", "InstantEntryView/Panel/ButtonAccept")["interactable"],
            expected.buttonAfter);
    }
    // Late deliveries would land in these three seconds, so the count checked next is final: one
    // for a rewarded advert, zero for the others.
    game_->Seconds(3);
    EXPECT_EQ(
        Bonuses().GetSpecialBonusIconByType(SpecialBonusType::InstantEntrance)->PlayerUsedCount(),
        expected.granted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, HouseAdvertCardTest,
    testing::Values(CardCase{"reward 1", false, true, 1.2, true, true},
                    CardCase{"skip 5", true, true, 0.5, false, true},
                    // A failure while shown: the card goes, the button waits for the next request.
                    CardCase{"fail-show 1", false, false, 1.2, false, false},
                    CardCase{"unavailable", false, false, 15.5, false, true}),
    [](const testing::TestParamInfo<CardCase>& info) {
        std::string name = info.param.ads;
        // Test names may hold only letters, digits and underscores. "fail-show 1" is cut to
        // "fail-show" and then loses its dash. "unavailable" has no space, so find returns npos
        // and the whole word is kept.
        name = name.substr(0, name.find(' '));
        std::erase(name, '-');
        return name;
    });

TEST_F(OfferViewsTest, TheBackButtonClosesTheCardOnlyWhereItsCloseButtonWould) {
    Start();
    Run("ads reward 2");
    game_->Seconds(1);
    Run("bonus show FastProgress");
    game_->Seconds(0.5);
    Press("FastProgressView/Panel/ButtonAccept", 0.2);
    // About 0.2 seconds into a countdown of two, the card shows no close button, so the back
    // button must do nothing, neither to the card nor to the offer under it.
    Run("back");
    game_->Frames(1);
    EXPECT_TRUE(IsVisible("HouseAdvertView")) << "no way out of the countdown";
    EXPECT_TRUE(IsVisible("FastProgressView"));
    // Together with the 0.2 seconds above this passes the two-second countdown, so the same back
    // command now closes the card.
    game_->Seconds(2.1);
    Run("back");
    game_->Seconds(0.5);
    EXPECT_FALSE(IsVisible("HouseAdvertView"));
    EXPECT_TRUE(Bonuses().IsFastProgressActive()) << "watched to the end: rewarded";
}

// ---- the right-hand column ----------------------------------------------------------------------

TEST_F(OfferViewsTest, TheColumnShowsTheControllersIconsTwoAtMostAndEachOpensItsOffer) {
    Start();
    // All the icons become due at the same tick and compete for the two places.
    for (SpecialBonusIcon* icon : Bonuses().specialIcons()) {
        icon->SetTimeToShow(0);
    }
    game_->Seconds(2.1);
    const std::vector<std::string> buttons{"MeteorButton", "VipButton", "EntranceButton",
                                           "FastProgressButton"};
    // Which icons win is left open. The test collects those on screen and uses that list below.
    std::vector<std::string> shown;
    for (const std::string& button : buttons) {
        if (!Element("RightView", "RightView/Column/" + button).is_null()) {
            shown.push_back(button);
        }
    }
    EXPECT_EQ(shown.size(), 2u);
    int visibleIcons = 0;
    // The controller's own count is checked as well, so a button drawn without a visible icon, or
    // the reverse, would be noticed.
    for (const SpecialBonusIcon* icon : Bonuses().specialIcons()) {
        visibleIcons += icon->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(visibleIcons, 2);

    const struct {
        const char* button;
        const char* view;
    } opens[] = {{"MeteorButton", "ExtraCustomersView"},
                 {"VipButton", "VipView"},
                 {"EntranceButton", "InstantEntryView"},
                 {"FastProgressButton", "FastProgressView"}};
    for (const auto& open : opens) {
        // Only the buttons found on screen are pressed. Pressing one that is not there would fail
        // for the wrong reason.
        if (std::find(shown.begin(), shown.end(), open.button) == shown.end()) {
            continue;
        }
        Press(std::string("RightView/Column/") + open.button);
        EXPECT_EQ(Run("views")["current"], open.view);
        Press(std::string(open.view) + "/Panel/ButtonClose");
        EXPECT_TRUE(Element("RightView", std::string("RightView/Column/") + open.button).is_null())
            << "a refused offer's icon goes";
    }
}

TEST_F(OfferViewsTest, TheDragonsButtonShowsWhileTheVipIsOfferedAndTheDragonIsFree) {
    Start();
    EXPECT_TRUE(Element("RightView", "RightView/Column/DragonButton").is_null());
    OfferIcon(SpecialBonusType::Vip);
    // Checked before the buttons, so that a missing dragon button cannot be blamed on an icon that
    // never came up.
    ASSERT_TRUE(Bonuses().IsIconVisible(SpecialBonusType::Vip));
    EXPECT_FALSE(Element("RightView", "RightView/Column/DragonButton").is_null());
    Press("RightView/Column/DragonButton");
    EXPECT_EQ(Run("views")["current"], "VipView");
    Run("back");
    game_->Seconds(0.5);

    // The offer is put up again so that the last two checks do not depend on what closing the view
    // did to the icon.
    OfferIcon(SpecialBonusType::Vip);
    // The vip command sends the dragon out without accepting the offer, so the icon stays on
    // screen while the dragon is busy.
    ASSERT_EQ(Run("vip")["started"], true);
    game_->Seconds(1.1);
    EXPECT_TRUE(Element("RightView", "RightView/Column/DragonButton").is_null())
        << "hidden while the dragon is out";
    // The VIP button is still there, which shows that it was the busy dragon, not an ended offer,
    // that removed the dragon's button.
    EXPECT_FALSE(Element("RightView", "RightView/Column/VipButton").is_null());
}

// ---- readable in both languages on both screens ------------------------------------------------

class OfferViewsFitTest : public OfferViewsTest, public testing::WithParamInterface<bool> {
protected:
    // Every shown text of `root` fits its rectangle in both languages and on both screens.
    void ExpectFits(const std::string& root) {
        for (const char* locale : {"en-US", "de-DE"}) {
            Run(std::string("locale ") + locale);
            // Both sizes have the same 9:16 shape, so the second run checks the same layout at
            // half the scale.
            for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
                game_->engine().Facility<platform::Screen>().SetSize(width, height);
                // A frame must run before the ui command is asked, so that the texts are laid out
                // for the new language and size.
                game_->Frames(1);
                const json ui = Run("ui " + root);
                // A root that is not on screen must stop the check here, or there would be no
                // elements to judge.
                ASSERT_FALSE(ui.contains("error")) << root << ": " << ui.dump();
                for (const json& element : ui["elements"]) {
                    EXPECT_EQ(element["overflow"], false)
                        << locale << " " << width << "x" << height << ": " << element.dump();
                }
            }
        }
        // English is restored for the steps that follow. The screen stays at 540x960 until the
        // next call sets it again.
        Run("locale en-US");
    }
};

TEST_P(OfferViewsFitTest, NoTextOverflowsInEnglishOrGermanAtEitherSize) {
    const bool manager = GetParam();
    Start();
    // Granted before the restart, so that it already counts when the absence is worked out.
    if (manager) {
        Run("epic grant OfflineManager");
    }
    // The extra 3333 seconds make the absence 12 h 55 m 33 s, which puts two-digit hours, minutes
    // and seconds into the text to be measured.
    ComeBackAfter(12 * 3600 + 3333);
    ASSERT_TRUE(IsVisible("OfflineView"));
    ExpectFits("OfflineView");
    Press("OfflineView/Panel/ButtonCollect");

    Run("campaign show");
    game_->Seconds(0.5);
    ExpectFits("AdCampaignView");
    Run("campaign close");
    game_->Seconds(0.5);

    for (const char* type : {"Meteor", "Vip", "FastProgress", "InstantEntrance"}) {
        const json offer = Run(std::string("bonus show ") + type);
        game_->Seconds(0.5);
        // The view's name comes from the command's answer, so the list above needs only the
        // offers' types.
        ExpectFits(offer["view"]);
        Run(std::string("bonus close ") + type);
        game_->Seconds(0.5);
    }

    // Each of the card's features in turn, its close button there from the start.
    Run("ads skip 30");
    game_->Seconds(1);
    for (int feature = 0; feature < 4; ++feature) {
        Run("bonus show Meteor");
        game_->Seconds(0.5);
        Press("ExtraCustomersView/Panel/ButtonAccept", 0.2);
        ExpectFits("HouseAdvertView");
        Press("HouseAdvertView/ButtonClose", 0.3);
        // The advert was skipped, so the offer is still open and must be closed before the next
        // round can show it afresh.
        Run("bonus close Meteor");
        game_->Seconds(0.5);
    }

    // Offering the VIP brings up the dragon's button too, so both are measured.
    OfferIcon(SpecialBonusType::Vip);
    ExpectFits("RightView");
}

INSTANTIATE_TEST_SUITE_P(Manager, OfferViewsFitTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithOfflineManager" : "WithoutOfflineManager";
                         });

}  // namespace
