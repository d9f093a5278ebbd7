// The HUD on a booted headless game with the shipped content: the top bar against the wallet in
// every number notation, the flying currency's crediting (on arrival, and at once when the
// player leaves the screen mid-flight), the resort panel's labels and move, and the developer
// panel's lock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/SaveController.h"
#include "core/TimeUtil.h"
#include "data/LevelData.h"
#include "data/SectionData.h"
#include "data/SectionType.h"
#include "economy/GameController.h"
#include "economy/GameControllerEvent.h"
#include "economy/LevelController.h"
#include "meta/AdCampaignController.h"
#include "meta/SpecialBonusController.h"
#include "platform/display/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/hud/BottomView.h"
#include "ui/hud/DevView.h"
#include "ui/hud/DragonOffscreenArrowView.h"
#include "ui/hud/FlyingCurrencyView.h"
#include "ui/hud/PlotPrice.h"
#include "ui/hud/ResortView.h"
#include "ui/hud/SaveNoticeLine.h"
#include "ui/hud/TopBarView.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Gameplay::GameControllerEvent;
using Brimvale::Controllers::Gameplay::LevelController;
using Brimvale::Controllers::Project::CanvasController;
using Brimvale::UI::DevView;
using Brimvale::UI::FlyingCurrencyView;
using Brimvale::UI::ResortView;
using Brimvale::Utils::Extensions;
using nlohmann::json;
using Currency = FlyingCurrencyView::Currency;

// These paths are resolved from the object that Hud() returns, except the button's, which goes to
// the press command.
constexpr const char* kCash = "HUD/SafeArea/TopBar/Cash/Value";
constexpr const char* kPerMinute = "HUD/SafeArea/TopBar/CashPerMinute/Value";
constexpr const char* kResortsButton = "HUD/SafeArea/TopView/TopRow/ResortsButton";

// Boots a whole game for each test, with its own data directory, and skips the tutorial so that
// the interface is free to use. Tests act through text commands or directly on the views, run
// frames or seconds so that the interface catches up, and compare what it shows with the
// controllers behind it.
class HudTest : public ::testing::Test {
protected:
    HudTest() : game(data.Path()) {
        // The interface is drawn, as in the window: rewards fly.
        game.engine().Facility<platform::ui::UiSystem>().SetDrawing(true);
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // start is reported here but does not stop the test body from running.
        EXPECT_TRUE(game.RunUntilLoaded());
        game.Seconds(1.5);
        EXPECT_FALSE(Ask("tutorial complete all").contains("error"));
        game.Frames(1);
    }

    // A command that fails answers with an "error" key and does not throw, so a caller that cares
    // has to check for it. A reply that is not JSON makes parse throw.
    json Ask(const std::string& command) { return json::parse(game.Run(command)); }
    GameController& Wallet() { return *GameController::Instance(); }
    FlyingCurrencyView& Flights() { return *FlyingCurrencyView::Instance(); }
    // Goes up two parents from the top bar's object, so it depends on how deep the bar sits in the
    // hierarchy. Moving the bar to another level would break every path that is looked up from
    // here.
    platform::GameObject& Hud() {
        return game.engine()
            .FindFirstObjectByType<Brimvale::UI::TopBarView>(false)
            ->gameObject()
            .transform()
            .parent()
            ->parent()
            ->gameObject();
    }
    // A missing object is reported with its path and yields an empty string, so the test goes on
    // to its comparison and does not crash.
    std::string HudText(const char* path) {
        platform::GameObject* found = platform::ui::UiQuery::Find(Hud(), path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? found->GetComponent<platform::ui::Text>()->text() : "";
    }
    ResortView& Resorts() { return *CanvasController::Instance()->GetView<ResortView>(); }
    platform::GameObject& InResorts(const std::string& path) {
        platform::GameObject* found = platform::ui::UiQuery::Find(Resorts().gameObject(), path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // Returns the localisation term and not the translated text, so the expectations hold in
    // whatever language is set.
    std::string ResortLabel() {
        return InResorts("ResortView/Panel/Preview/Label/Text")
            .GetComponent<platform::ui::LocalizedText>()
            ->term();
    }
    // An object whose parent is switched off counts as hidden too, even if it is active itself.
    bool Shown(const std::string& path) { return InResorts(path).activeInHierarchy(); }
    platform::ui::Button& BuyButton() {
        return *InResorts("ResortView/Panel/BuyButton").GetComponent<platform::ui::Button>();
    }

    // The directory comes first because the game is constructed with its path, and it outlives the
    // game on destruction.
    testsupport::TempDir data;
    testsupport::TestGame game;
};

TEST_F(HudTest, TheTopBarShowsTheWalletAndEarningsInEachNotationAfterAPurchase) {
    // Enough for the purchase and for the three upgrades that follow.
    ASSERT_FALSE(Ask("money add 2000000000").contains("error"));
    ASSERT_FALSE(Ask("buy Rakes").contains("error"));
    for (const char* notation : {"suffix", "scientific", "letters"}) {
        SCOPED_TRACE(notation);
        ASSERT_FALSE(Ask(std::string("settings set notation ") + notation).contains("error"));
        // An upgrade in each pass changes both the money and the earnings, so the bar has to
        // follow new values as well as the new notation.
        ASSERT_FALSE(Ask("upgrade profit Rakes").contains("error"));
        game.Frames(1);
        // The expected text comes from the game's own formatter, so this checks that the bar shows
        // the current value in the current notation, not how a notation is spelled.
        EXPECT_EQ(HudText(kCash), Extensions::ToMoneyString(Wallet().Money(), 1.0f, true));
        const double perMinute = Brimvale::Controllers::Gameplay::SectionsController::Instance()
                                     ->GetMoneyEarningsPerMinute(Brimvale::Data::SectionType::None);
        EXPECT_EQ(HudText(kPerMinute), Extensions::ToGoodString(perMinute, false) + "/min");
    }
}

TEST_F(HudTest, FlyingCurrencyCreditsEachShareAsItArrivesWithAPunchEach) {
    struct Case {
        Currency currency;
        double amount;
        int requested;
        int sprites;  // what flies
    };
    const Case cases[] = {
        {Currency::Money, 1000, 10, 10},
        {Currency::Diamonds, 3, 10, 3},  // never more sprites than whole diamonds
        // Nothing to fly: paid at once rather than lost.
        {Currency::Diamonds, 0.5, 10, 0},
        {Currency::Money, 500, 0, 0},
    };
    int punches = 0;
    // Counts only the notifications that ask for a punch. It holds a pointer to the count, so the
    // loop can set the count back to zero for each case.
    struct Counter {
        int* count;
        void OnMoney(bool punch) { *count += punch ? 1 : 0; }
    } counter{&punches};
    Brimvale::EventsController::RegisterListener(GameControllerEvent::MoneyValueChanged, &counter,
                                                 &Counter::OnMoney);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        punches = 0;
        const double before =
            c.currency == Currency::Money ? Wallet().Money() : Wallet().Diamonds();
        if (c.currency == Currency::Money) {
            Flights().AddMoneyWithTween(c.amount, c.requested);
        } else {
            Flights().AddDiamondWithTween(c.amount, c.requested);
        }
        // Checked before any frame runs, so the number of sprites has to be settled within the
        // call. For diamonds it is the smaller of the request and the whole diamonds: 3 diamonds
        // with 10 requested give 3.
        EXPECT_EQ(Flights().SpritesInFlight(), c.sprites);
        game.Seconds(0.3);
        const double during =
            c.currency == Currency::Money ? Wallet().Money() : Wallet().Diamonds();
        // After 0.3 s nothing has landed yet. The 1000 in ten sprites has therefore added 0 so
        // far, while the 500 with no sprites is already there in full.
        EXPECT_DOUBLE_EQ(during - before, c.sprites > 0 ? 0.0 : c.amount)
            << "a flying reward is paid as it lands";
        game.Seconds(3.0);
        const double after = c.currency == Currency::Money ? Wallet().Money() : Wallet().Diamonds();
        EXPECT_DOUBLE_EQ(after - before, c.amount);
        EXPECT_EQ(Flights().SpritesInFlight(), 0);
        // A reward that flies has to notify once per landing, so 1000 in ten sprites gives ten
        // punches and not one for the total. Payments without sprites are left out of this check.
        if (c.currency == Currency::Money && c.sprites > 0) {
            EXPECT_EQ(punches, c.sprites);
        }
    }
    // The counter is a local of this test, so it must be unregistered before it goes out of scope.
    Brimvale::EventsController::UnregisterListener(GameControllerEvent::MoneyValueChanged, &counter,
                                                   &Counter::OnMoney);
}

TEST_F(HudTest, LeavingTheScreenMidFlightCreditsWhatIsInTheAirOnceAndLosesNothing) {
    struct Case {
        const char* leave;
        std::vector<std::string> commands;
        bool moneyKept;  // a change of resort clears the money, never the diamonds
    };
    const std::vector<Case> cases = {
        {"pause", {"pause", "resume"}, true},
        {"save", {"save"}, true},
        {"resort change", {"money add 1000000000", "prestige"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        // Each case measures from a settled game, so nothing left over from the case before can
        // shift the starting amounts.
        ASSERT_TRUE(game.RunUntilSettled());
        const double money = Wallet().Money();
        const double diamonds = Wallet().Diamonds();
        Flights().AddMoneyWithTween(1000, 10);
        Flights().AddDiamondWithTween(5, 10);
        game.Seconds(0.6);  // the first sprites are still on their way
        // Ten for the money and five for the diamonds, as five diamonds cannot make the ten
        // sprites requested. The full 15 shows that nothing has been paid before the player
        // leaves.
        ASSERT_EQ(Flights().SpritesInFlight(), 15);
        for (const std::string& command : c.commands) {
            ASSERT_FALSE(Ask(command).contains("error")) << command;
        }
        // Whatever was in the air has to be paid by the time the commands return, since no further
        // time is run before these checks.
        EXPECT_EQ(Flights().SpritesInFlight(), 0);
        EXPECT_DOUBLE_EQ(Wallet().Diamonds(), diamonds + 5);
        if (c.moneyKept) {
            EXPECT_DOUBLE_EQ(Wallet().Money(), money + 1000);
        }
        const double settledMoney = Wallet().Money();
        // Longer than the flights would have taken. A sprite that was credited but not cancelled
        // would land in this time and raise the amounts again.
        game.Seconds(3.0);
        EXPECT_DOUBLE_EQ(Wallet().Diamonds(), diamonds + 5) << "paid twice";
        if (c.moneyKept) {
            EXPECT_DOUBLE_EQ(Wallet().Money(), settledMoney) << "paid twice";
        }
    }
}

TEST_F(HudTest, TheResortPanelLabelsEachResortAndOffersOnlyTheNextOneForItsPrice) {
    ASSERT_FALSE(Ask(std::string("press ") + kResortsButton).contains("error"));
    game.Seconds(0.5);
    ASSERT_TRUE(Resorts().IsVisible());
    const double price = LevelController::Instance()->GetLevelDataByIndex(1)->upgradePrice;
    struct Case {
        const char* step;
        const char* command;
        int selected;
        const char* label;
        bool buyShown;
        bool buyInteractable;
    };
    // The cases build on each other: each starts on the page and with the money that the one
    // before left. The selection goes 1, 1, 2, 1, 0. Page 2 stays unbuyable although the money is
    // there, because a resort can only be bought from the one directly before it.
    const Case cases[] = {
        {"opens on the next resort, too poor", nullptr, 1, "ResortViewNext", true, false},
        {"rich enough", "money add 1000000000", 1, "ResortViewNext", true, true},
        {"two ahead, never buyable", "press ResortView/Panel/Preview/NextButton", 2,
         "ResortViewNext", true, false},
        {"back to the next one", "press ResortView/Panel/Preview/PreviousButton", 1,
         "ResortViewNext", true, true},
        {"the current one", "press ResortView/Panel/Preview/PreviousButton", 0, "ResortViewCurrent",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        if (c.command != nullptr) {
            ASSERT_FALSE(Ask(c.command).contains("error")) << c.command;
        }
        Resorts().SelectNext();
        Resorts().SelectPrevious();  // refresh against the wallet as it is now, same page
        if (c.selected == 0) {
            // One more step back from the first page has to stay on it and not wrap round to the
            // last.
            Resorts().SelectPrevious();
        }
        EXPECT_EQ(Resorts().currentSelectedResortIndex(), c.selected);
        EXPECT_EQ(ResortLabel(), c.label);
        EXPECT_EQ(Shown("ResortView/Panel/BuyButton"), c.buyShown);
        EXPECT_EQ(BuyButton().interactable(), c.buyInteractable);
        // Asks for the object's own flag because on the current resort the whole button is hidden.
        // The grey face is still switched on there, but activeInHierarchy would report false.
        EXPECT_EQ(InResorts("ResortView/Panel/BuyButton/Face/Grey").activeSelf(),
                  !c.buyInteractable);
        EXPECT_EQ(Shown("ResortView/Panel/Preview/PreviousButton"), c.selected > 0);
        // Runs over all the circles, so it also catches one that stays marked after its page has
        // been left.
        for (size_t i = 0; i < Resorts().circleList().size(); ++i) {
            EXPECT_EQ(Resorts().circleList()[i]->IsSelected(), static_cast<int>(i) == c.selected);
        }
    }
    // Browsing has spent nothing, and the wallet did hold the price in the cases that expect the
    // button to be enabled.
    EXPECT_GE(Wallet().Money(), price);
}

TEST_F(HudTest, TheResortPanelsMoveButtonChangesTheResortWithoutTakingMoney) {
    ASSERT_FALSE(Ask("money add 1000000000").contains("error"));
    const double money = Wallet().Money();
    // The first call starts the move and returns true. A second one while the change is under way
    // must be refused, or it could skip a resort.
    ASSERT_TRUE(Resorts().MoveToNextResort());
    EXPECT_FALSE(Resorts().IsVisible()) << "the move closes the panel";
    EXPECT_DOUBLE_EQ(Wallet().Money(), money) << "the panel takes no money";
    EXPECT_FALSE(Resorts().MoveToNextResort()) << "one move at a time: the resort is changing";
    Resorts().Hide(false);
    game.Seconds(0.5);  // the sequence reaches the change of resort
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(LevelController::Instance()->CurrentLevelDataIndex(), 1);

    Resorts().Show();
    game.Seconds(0.5);
    // The panel opens on the resort after the current one, now index 2, so two steps back lead to
    // index 0, the resort that was left.
    Resorts().SelectPrevious();
    Resorts().SelectPrevious();
    EXPECT_EQ(ResortLabel(), "ResortViewOld");
    EXPECT_FALSE(Shown("ResortView/Panel/BuyButton"));
}

TEST_F(HudTest, NoTextOverflowsInEnglishOrGermanAtEitherSize) {
    // Long amounts, so that the texts are tested near the width they may need.
    ASSERT_FALSE(Ask("money add 123456789012").contains("error"));
    ASSERT_FALSE(Ask("diamonds add 123456").contains("error"));
    auto& views = *CanvasController::Instance();
    DevView& dev = *views.GetView<DevView>();
    // The steps run in order and each starts from the screen the one before left: the plain HUD,
    // the resort panel, the developer panel with its keypad, and the same panel unlocked. The last
    // step therefore needs the third. With two languages and two sizes this makes 16 layouts.
    const std::vector<std::function<void()>> screens = {
        [] {},
        [&] { views.ChangeViewTo<ResortView>(); },
        [&] { views.ChangeViewTo<DevView>(); },
        [&] {
            for (char digit : std::string("271828")) {
                dev.EnterDigit(digit);
            }
            dev.SubmitCode();
        },
    };
    for (size_t screen = 0; screen < screens.size(); ++screen) {
        screens[screen]();
        game.Seconds(0.6);
        for (const char* locale : {"en-US", "de-DE"}) {
            ASSERT_FALSE(Ask(std::string("locale ") + locale).contains("error"));
            for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
                game.engine().Facility<platform::Screen>().SetSize(width, height);
                game.Frames(1);
                const json shown = Ask("ui")["elements"];
                // With no elements the loop below would check nothing and pass, so an empty answer
                // has to fail here.
                ASSERT_FALSE(shown.empty());
                for (const json& element : shown) {
                    EXPECT_EQ(element["overflow"], false)
                        << screen << " " << locale << " " << width << "x" << height << ": "
                        << element.dump();
                }
            }
        }
    }
    Ask("locale en-US");
}

TEST_F(HudTest, EachPlotShowsItsSectionsPriceInTheNotationUntilItIsBought) {
    // Finds the plots by the section above them in the hierarchy, as the type is read from there.
    // A plot without a section above it is passed over.
    auto plotsOf = [this](Brimvale::Data::SectionType type) {
        std::vector<Brimvale::UI::PlotPrice*> found;
        for (auto* plot : game.engine().FindObjectsByType<Brimvale::UI::PlotPrice>(false)) {
            const auto* section =
                plot->gameObject().GetComponentInParent<Brimvale::Components::SectionBase>();
            if (section != nullptr && section->Type() == type) {
                found.push_back(plot);
            }
        }
        return found;
    };
    const auto rakes = plotsOf(Brimvale::Data::SectionType::Rakes);
    ASSERT_EQ(rakes.size(), 1u);
    const double price = Brimvale::Controllers::Gameplay::SectionsController::Instance()
                             ->GetSectionByType(Brimvale::Data::SectionType::Rakes)
                             ->Data()
                             ->buyPrice;
    // The pointer is used again after the purchase, so the test relies on the plot being switched
    // off and not destroyed.
    platform::GameObject* text =
        platform::ui::UiQuery::Find(rakes[0]->gameObject(), "PriceCanvas/Back/Price");
    ASSERT_NE(text, nullptr);
    for (const char* notation : {"suffix", "scientific"}) {
        ASSERT_FALSE(Ask(std::string("settings set notation ") + notation).contains("error"));
        // The price on a plot gets a little over a second to follow the notation, where the top
        // bar is given a single frame.
        game.Seconds(1.1);
        EXPECT_EQ(text->GetComponent<platform::ui::Text>()->text(),
                  Extensions::ToMoneyString(price, 1.0f, false))
            << notation;
    }
    ASSERT_FALSE(Ask("money add 1000000").contains("error"));
    ASSERT_FALSE(Ask("buy Rakes").contains("error"));
    game.Frames(1);
    EXPECT_FALSE(text->activeInHierarchy()) << "a bought section has no plot";
}

TEST(BottomViewTime, TheCampaignClockShowsHoursMinutesAndSecondsWithoutDays) {
    // Fractions are cut off and not rounded, so 59.9 s still shows 59. Whole days are dropped:
    // 90061 s is one day, one hour, one minute and one second, and shows as 01:01:01.
    const std::pair<float, const char*> cases[] = {{0.0f, "00:00:00"},
                                                   {59.9f, "00:00:59"},
                                                   {3600.0f, "01:00:00"},
                                                   {21599.0f, "05:59:59"},
                                                   {90061.0f, "01:01:01"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(Brimvale::UI::BottomView::CampaignTime(seconds), shown) << seconds;
    }
}

TEST_F(HudTest, TheCampaignTimerAndTheBonusTimersShowOnlyWhileTheyRun) {
    // A path that is not found counts as not shown and is no failure, unlike in HudText.
    auto shown = [this](const char* path) {
        platform::GameObject* found = platform::ui::UiQuery::Find(Hud(), path);
        return found != nullptr && found->activeInHierarchy();
    };
    auto* group =
        platform::ui::UiQuery::Find(
            Hud(), "HUD/SafeArea/BottomView/BottomRow/AdCampaignButton/Face/CampaignTimer")
            ->GetComponent<platform::ui::CanvasGroup>();
    // The campaign timer is hidden by the transparency of its group, while the bonus timers are
    // switched on and off as objects. That is why the two are checked in different ways.
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(shown("HUD/SafeArea/LeftView/FastProgress"));

    ASSERT_FALSE(Ask("ads reward 0").contains("error"));  // every advert rewards at once
    ASSERT_FALSE(Ask("campaign watch").contains("error"));
    game.Seconds(1.5);  // the advert plays
    ASSERT_FALSE(Ask("campaign close").contains("error"));
    ASSERT_FALSE(Ask("bonus accept FastProgress").contains("error"));
    game.Seconds(1.5);
    EXPECT_EQ(group->alpha(), 1.0f);
    // Text and remaining time are read without a frame in between, so both belong to the same
    // moment and the seconds cannot run apart.
    EXPECT_EQ(HudText("HUD/SafeArea/BottomView/BottomRow/AdCampaignButton/Face/CampaignTimer/Time"),
              Brimvale::UI::BottomView::CampaignTime(
                  Brimvale::Controllers::AdCampaignController::Instance()->CurrentBonusTimeLeft()));
    ASSERT_TRUE(shown("HUD/SafeArea/LeftView/FastProgress"));
    EXPECT_EQ(HudText("HUD/SafeArea/LeftView/FastProgress/Time"),
              Brimvale::Utils::TimeUtil::GetMinutesAndSecondsFormat(
                  Brimvale::Controllers::SpecialBonusController::Instance()->FastProgressTime()));
    // Only one bonus was accepted, so the timer of the other must not appear along with it.
    EXPECT_FALSE(shown("HUD/SafeArea/LeftView/InstantEntry"));
}

TEST_F(HudTest, TheDragonsArrowFollowsTheDragonForItsFlightAndGoesWithIt) {
    auto* arrow = CanvasController::Instance()->GetView<Brimvale::UI::DragonOffscreenArrowView>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->targetRenderer(), nullptr);
    ASSERT_FALSE(Ask("vip").contains("error"));
    game.Seconds(1);
    EXPECT_NE(arrow->targetRenderer(), nullptr) << "the flight gives the arrow its target";
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_FALSE(CanvasController::Instance()->IsAnyViewActive()) << "the arrow is no panel";
    // Waits in steps of one second and stops as soon as the target is gone. The limit of 60 turns
    // a flight that never ends into a failed check below and not an endless loop.
    for (int second = 0; second < 60 && arrow->targetRenderer() != nullptr; ++second) {
        game.Seconds(1);
    }
    EXPECT_EQ(arrow->targetRenderer(), nullptr) << "the flight ends and takes the arrow away";
    EXPECT_FALSE(arrow->ArrowShown());
}

TEST(SaveNoticeLine, ANoticeLeftWhileLoadingIsShownOverTheResortAndGoesAfterAWhile) {
    testsupport::TempDir data;
    {
        // The unreadable save has to be in place before the game boots, which is why this test
        // does not use the fixture. The block closes the store again before the game is started on
        // the same directory.
        platform::SettingsStore store(data.Path() / "settings.db");
        ASSERT_TRUE(store.SetString("data", "not a saved game"));
        ASSERT_TRUE(store.Flush());
    }
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Frames(2);
    const auto& notice = Brimvale::Controllers::Project::SaveController::Instance()->Notice();
    ASSERT_TRUE(notice);
    const auto* line = game.engine().FindFirstObjectByType<Brimvale::UI::SaveNoticeLine>(false);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsShown());
    platform::GameObject* text =
        platform::ui::UiQuery::Find(line->gameObject(), "SaveNotice/Line/Text");
    ASSERT_NE(text, nullptr);
    // Compares the line with the notice the save controller holds, so the test does not fix which
    // notice it must be.
    EXPECT_EQ(text->GetComponent<platform::ui::LocalizedText>()->term(), notice->term);
    game.Seconds(9);
    EXPECT_FALSE(line->IsShown());
}

TEST(DevViewCode, OnlyTheExactConfiguredCodeUnlocks) {
    struct Case {
        const char* typed;
        const char* code;
        bool matches;
    };
    // One digit too few, one too many and a wrong first digit are all refused, so the comparison
    // has to cover the whole length and not just a common beginning.
    const Case cases[] = {
        {"271828", "271828", true},   {"", "", false},
        {"271828", "", false},        {"27182", "271828", false},
        {"2718281", "271828", false}, {"171828", "271828", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DevView::CodeMatches(c.typed, c.code), c.matches) << c.typed << " / " << c.code;
    }
}

TEST_F(HudTest, TheDeveloperPanelOpensOnALongHoldAndItsToolsNeedTheBuildsCode) {
    auto* spot = platform::ui::UiQuery::Find(Hud(), "HUD/SafeArea/TopBar/CashPerMinute");
    ASSERT_NE(spot, nullptr);
    auto& button = *spot->GetComponent<platform::ui::Button>();
    DevView& dev = *CanvasController::Instance()->GetView<DevView>();
    button.OnPointerDown();
    // The hold is measured in two parts, 4.5 s and then 5.5 s in all, so the time needed to open
    // the panel must lie between them.
    game.Seconds(4.5);
    EXPECT_FALSE(dev.IsVisible()) << "a short hold is a tap";
    game.Seconds(1.0);
    button.OnPointerUp(true);
    ASSERT_TRUE(dev.IsVisible());

    const double money = Wallet().Money();
    for (const char* typed : {"123456", "2718280", ""}) {
        for (const char* digit = typed; *digit != '\0'; ++digit) {
            dev.EnterDigit(*digit);
        }
        EXPECT_FALSE(dev.SubmitCode()) << typed;
        // Pressed after each refused code, so that a wrong entry that still unlocked the tools
        // would show up in the wallet.
        dev.AddMoney();
    }
    EXPECT_DOUBLE_EQ(Wallet().Money(), money) << "locked tools do nothing";
    // The right code is accepted straight after the refused ones, so a refused entry must not
    // leave digits in front of the next.
    for (char digit : std::string("271828")) {
        dev.EnterDigit(digit);
    }
    platform::GameObject* dots =
        platform::ui::UiQuery::Find(dev.gameObject(), "DevView/Panel/Keypad/Code/Dots");
    ASSERT_NE(dots, nullptr);
    // Read while the code is fully typed and before it is submitted, as that is when its digits
    // could be seen. It looks for a digit that has just been entered.
    EXPECT_EQ(dots->GetComponent<platform::ui::Text>()->text().find('2'), std::string::npos)
        << "the code never shows";
    EXPECT_TRUE(dev.SubmitCode());
    dev.AddMoney();
    // Compared before the sections are bought, so that a purchase cannot hide what the tool added.
    EXPECT_GT(Wallet().Money(), money);
    dev.BuyAllSections();
    for (const auto* section :
         Brimvale::Controllers::Gameplay::SectionsController::Instance()->Sections()) {
        EXPECT_TRUE(section->IsBought()) << Brimvale::Data::SectionTypeName(section->Type());
    }
}

TEST_F(HudTest, TheQuestsButtonIsMarkedWhileAQuestWaitsForItsClaim) {
    platform::GameObject* mark =
        platform::ui::UiQuery::Find(Hud(), "HUD/SafeArea/TopView/TopRow/QuestsButton/Face/ExMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf());
    ASSERT_FALSE(Ask("money add 100").contains("error"));
    ASSERT_FALSE(Ask("buy Rakes").contains("error"));  // the first quest completes
    game.Frames(1);
    EXPECT_TRUE(mark->activeSelf());
    ASSERT_FALSE(Ask("quest claim").contains("error"));
    // The mark gets one frame to follow each change. That it goes out here also shows that no
    // other quest is waiting for a claim.
    game.Frames(1);
    EXPECT_FALSE(mark->activeSelf());
}

}  // namespace
