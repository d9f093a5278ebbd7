// The section upgrade panels in a booted game: opened as a tap opens them, their figures read
// back through `ui` against the registry's own queries, their buttons pressed as a finger would.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "agents/ProgressableObjective.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/RaycastInputControllerEvent.h"
#include "core/TimeUtil.h"
#include "data/SectionData.h"
#include "economy/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiQuery.h"
#include "sections/SectionLifts.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/bestvalue/BestValue.h"
#include "ui/input/ClickableObjective.h"
#include "ui/panels/PanelTexts.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/panels/UpgradeSectionUniversalView.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::Components::SectionBase;
using Brimvale::Controllers::Gameplay::DemonsSpawnerController;
using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Controllers::Project::CanvasController;
using Brimvale::Data::SectionType;
using Brimvale::Utils::Extensions;
using nlohmann::json;

// A rich text as the `ui` query shows it: line breaks as new lines, pictures as "[sprite=n]",
// size tags dropped.
std::string Shown(std::string text) {
    text = std::regex_replace(text, std::regex("<br>"), "\n");
    text = std::regex_replace(text, std::regex("</?size[^>]*>"), "");
    return std::regex_replace(text, std::regex("<sprite=(\\d+)>"), "[sprite=$1]");
}

std::string Money(double value) {
    return Shown(Extensions::ToMoneyString(value));
}

class UpgradePanelsTest : public ::testing::Test {
protected:
    UpgradePanelsTest() : game(data.Path()) {
        EXPECT_TRUE(game.RunUntilLoaded());
        game.Seconds(1.5);
        Ask("tutorial complete all");
        game.Seconds(0.5);
    }
    json Ask(const std::string& command) { return json::parse(game.Run(command)); }
    SectionsController& Registry() { return *SectionsController::Instance(); }
    GameController& Wallet() { return *GameController::Instance(); }
    template <class K = SectionBase>
    K& Section(SectionType type) {
        return *Registry().GetSectionByType<K>(type);
    }
    void SetMoney(double money) { Wallet().ForceSetMoneyCount(money); }
    // Opens the panel of the section as tapping it does (the demon spawner for None) and waits
    // for it to slide in.
    void Open(SectionType type) {
        if (type == SectionType::None) {
            Brimvale::EventsController::TriggerEvent(
                Brimvale::Controllers::RaycastInputControllerEvent::DemonSpawnerClicked);
        } else {
            Registry().ChangeCurrentSelectedSection(&Section(type));
        }
        game.Seconds(0.6);
    }
    // The text of an element of the view's panel; fails the test when it is missing.
    json Element(const std::string& view, const std::string& path) {
        const json ui = Ask("ui " + view);
        const std::string id = view + "/Panel/" + path;
        if (!ui.is_object() || !ui.contains("elements")) {
            ADD_FAILURE() << view << ": " << ui.dump();
            return json::object();
        }
        for (const json& element : ui["elements"]) {
            if (element["id"] == id) {
                return element;
            }
        }
        ADD_FAILURE() << "no element " << id << " in " << ui.dump().substr(0, 400);
        return json::object();
    }
    std::string Text(const std::string& view, const std::string& path) {
        const json element = Element(view, path);
        return element.contains("text") && element["text"].is_string() ? element["text"] : "";
    }

    testsupport::TempDir data;
    testsupport::TestGame game;
};

// Every figure of every kind of panel is the registry's (or the spawner's) own value in the
// panel's format.
TEST_F(UpgradePanelsTest, EveryPanelShowsTheRegistrysFigures) {
    SetMoney(1e6);
    Ask("buy Lifts");
    Ask("upgrade stands ParkEntrance");
    auto& bricks = Section<Brimvale::Components::SectionUniversal>(SectionType::Bricks);
    auto& entrance = Section<Brimvale::Components::SectionParkEntrance>(SectionType::ParkEntrance);
    auto& lifts = Section<Brimvale::Components::SectionLifts>(SectionType::Lifts);
    const DemonsSpawnerController& spawner = *DemonsSpawnerController::Instance();
    const std::string upgrade = "Upgrade\n";
    struct Case {
        SectionType type;
        std::string view;
        std::string element;
        std::string expected;
    };
    const Case cases[] = {
        {SectionType::Bricks, "UpgradeSectionUniversalView", "Header/Title", "Brick Hauling"},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "Profit/Value",
         Money(SectionsController::GetProfit(&bricks))},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "ProfitLevel/Value",
         std::to_string(bricks.ProfitLevel())},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "Customers/Value",
         Brimvale::UI::PanelTexts::PerMinute(
             SectionsController::GetCustomersServedPerMinute(&bricks))},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "ProcessingTime/Value",
         Brimvale::Utils::TimeUtil::GetTimeFormat(
             SectionsController::GetProcessingTimeWithFastProgressBonus(&bricks))},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "NextBonus/Text",
         "Level " + std::to_string(SectionsController::GetNextBonusProfitLevelNumber(&bricks)) +
             " [sprite=0]x" +
             std::to_string(SectionsController::GetNextBonusProfitLevelMultiplierValue(&bricks))},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "StandsItem/Count", "1/5"},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "ProfitItem/Button/Face/Caption",
         upgrade + Money(SectionsController::GetProfitUpgradeCost(&bricks))},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "StandsItem/Button/Face/Caption",
         upgrade + Money(SectionsController::GetStandsUpgradePrice(&bricks))},
        {SectionType::Bricks, "UpgradeSectionUniversalView", "ProcessingItem/Button/Face/Caption",
         upgrade + Money(SectionsController::GetProcessingUpgradePrice(&bricks))},
        {SectionType::ParkEntrance, "UpgradeSectionParkEntranceView", "Stands/Value", "2/5"},
        {SectionType::ParkEntrance, "UpgradeSectionParkEntranceView", "Customers/Value",
         Brimvale::UI::PanelTexts::PerMinute(
             Registry().GetTotalParkEntranceCustomersServedPerMinute())},
        {SectionType::ParkEntrance, "UpgradeSectionParkEntranceView",
         "StandList/Stand2/Button/Face/Caption",
         upgrade + Money(SectionsController::GetProcessingUpgradePrice(&entrance, 1))},
        {SectionType::ParkEntrance, "UpgradeSectionParkEntranceView",
         "StandList/AddStandItem/Button/Face/Caption",
         upgrade + Money(SectionsController::GetStandsUpgradePrice(&entrance))},
        {SectionType::Lifts, "UpgradeSectionLiftsView", "Stands/Value", "1/" + std::to_string(5)},
        {SectionType::Lifts, "UpgradeSectionLiftsView", "QueueItem/Button/Face/Caption",
         upgrade + Money(SectionsController::GetLiftsQueueUpgradePrice(&lifts))},
        {SectionType::Lifts, "UpgradeSectionLiftsView", "QueueItem/Bar/Left", "Level 1"},
        {SectionType::Lifts, "UpgradeSectionLiftsView", "StandsItem/Button/Face/Caption",
         upgrade + Money(SectionsController::GetLiftsStandUpgradePrice(&lifts))},
        {SectionType::None, "UpgradeDemonSpawnerView", "Demons/Value",
         std::to_string(spawner.GetTotalDemonsCount())},
        {SectionType::None, "UpgradeDemonSpawnerView", "SinnersEntry/Value",
         Shown(Brimvale::UI::PanelTexts::SinnersEntry(spawner.GetSinnersEntryPerMinute()))},
        {SectionType::None, "UpgradeDemonSpawnerView", "DemonsItem/Button/Face/Caption",
         upgrade + Money(spawner.GetDemonsUpgradeCost())},
        {SectionType::None, "UpgradeDemonSpawnerView", "SinnersItem/Button/Face/Caption",
         upgrade + Money(spawner.GetSinnersUpgradeCost())},
    };
    // Selecting the open panel's section again would close it (the view manager hides and
    // reshows the current view), so each panel opens once for its rows.
    std::optional<SectionType> open;
    for (const Case& c : cases) {
        if (open != c.type) {
            Ask("back");
            game.Seconds(0.6);
            Open(c.type);
            open = c.type;
        }
        EXPECT_EQ(Text(c.view, c.element), c.expected) << c.view << " " << c.element;
    }
    // The park entrance shows one item per bought stand, then the add-stand item.
    Ask("back");
    game.Seconds(0.6);
    Open(SectionType::ParkEntrance);
    const json ui = Ask("ui UpgradeSectionParkEntranceView");
    EXPECT_EQ(ui.dump().find("StandList/Stand3"), std::string::npos)
        << "only two stands are bought";
}

// A track's button is pressable exactly while the wallet covers the shown price, and a press
// charges that price once and moves the track one level.
TEST_F(UpgradePanelsTest, ButtonsArePressableExactlyWhenAffordableAndAPressChargesTheShownPrice) {
    using Brimvale::Components::SectionLifts;
    using Brimvale::Components::SectionParkEntrance;
    using Brimvale::Components::SectionUniversal;
    struct Case {
        SectionType type;
        std::string view;
        std::string button;
        std::function<double()> price;  // the registry's price before the press
        std::string moved;              // what the press moves in `sections` ("" spawner)
    };
    const auto bricks = [this] { return &Section<SectionUniversal>(SectionType::Bricks); };
    const auto entrance = [this] {
        return &Section<SectionParkEntrance>(SectionType::ParkEntrance);
    };
    const auto lifts = [this] { return &Section<SectionLifts>(SectionType::Lifts); };
    const std::string universal = "UpgradeSectionUniversalView";
    const std::string park = "UpgradeSectionParkEntranceView";
    const std::string liftsView = "UpgradeSectionLiftsView";
    const Case cases[] = {
        {SectionType::Bricks, universal, "ProfitItem/Button",
         [&] { return SectionsController::GetProfitUpgradeCost(bricks()); }, "profitLevel"},
        {SectionType::Bricks, universal, "StandsItem/Button",
         [&] { return SectionsController::GetStandsUpgradePrice(bricks()); }, "standsLevel"},
        {SectionType::Bricks, universal, "ProcessingItem/Button",
         [&] { return SectionsController::GetProcessingUpgradePrice(bricks()); },
         "processingLevel"},
        {SectionType::ParkEntrance, park, "ProfitItem/Button",
         [&] { return SectionsController::GetProfitUpgradeCost(entrance()); }, "profitLevel"},
        {SectionType::ParkEntrance, park, "StandList/Stand1/Button",
         [&] { return SectionsController::GetProcessingUpgradePrice(entrance(), 0); },
         "processingLevels"},
        {SectionType::ParkEntrance, park, "StandList/AddStandItem/Button",
         [&] { return SectionsController::GetStandsUpgradePrice(entrance()); }, "standsLevel"},
        // Not bought yet: the stands button buys the lifts, and the queue waits for that.
        {SectionType::Lifts, liftsView, "StandsItem/Button",
         [&] { return SectionsController::GetLiftsStandUpgradePrice(lifts()); }, "bought"},
        {SectionType::Lifts, liftsView, "QueueItem/Button",
         [&] { return SectionsController::GetLiftsQueueUpgradePrice(lifts()); }, "queueLevel"},
        {SectionType::None, "UpgradeDemonSpawnerView", "DemonsItem/Button",
         [] { return DemonsSpawnerController::Instance()->GetDemonsUpgradeCost(); }, ""},
    };
    const auto sectionState = [this](SectionType type) {
        const json sections = Ask("sections");
        for (const json& section : sections["sections"]) {
            if (section["type"] == std::string(Brimvale::Data::SectionTypeName(type))) {
                return section;
            }
        }
        return Ask("demons");
    };
    for (const Case& c : cases) {
        const double price = c.price();
        ASSERT_GT(price, 1) << c.button;
        SetMoney(price - 1);
        Ask("back");
        game.Seconds(0.6);
        Open(c.type);
        EXPECT_EQ(Element(c.view, c.button)["interactable"], false) << c.button;
        SetMoney(price);
        game.Frames(2);
        ASSERT_EQ(Element(c.view, c.button)["interactable"], true) << c.button;

        const json before = sectionState(c.type);
        EXPECT_EQ(Ask("press " + c.view + "/Panel/" + c.button)["pressed"],
                  c.view + "/Panel/" + c.button);
        game.Frames(2);
        EXPECT_EQ(Wallet().Money(), 0) << c.button << " charges the shown price once";
        const json after = sectionState(c.type);
        if (!c.moved.empty()) {
            EXPECT_NE(before[c.moved], after[c.moved]) << c.button;
        } else {
            EXPECT_NE(before, after) << c.button;
        }
        EXPECT_EQ(Element(c.view, c.button)["interactable"], false)
            << c.button << ": nothing is left to pay the next level";
    }
}

// Holding a stands button keeps buying until the track is full: the caption then reads the
// maximum and the button stays disabled; the money left is what the four stands did not cost.
TEST_F(UpgradePanelsTest, HoldingBuysUpToTheMaximumWhichThenShowsAsMaxLevel) {
    SetMoney(10000);
    Open(SectionType::Bricks);
    const std::string path = "UpgradeSectionUniversalView/Panel/StandsItem/Button";
    platform::GameObject* view = nullptr;
    for (auto* item :
         game.engine().FindObjectsByType<Brimvale::UI::UpgradeSectionUniversalView>()) {
        view = &item->gameObject();
    }
    ASSERT_NE(view, nullptr);
    platform::GameObject* object = platform::ui::UiQuery::Find(*view, path);
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<platform::ui::Selectable>();
    ASSERT_NE(button, nullptr);
    button->OnPointerDown();
    game.Seconds(3);
    button->OnPointerUp(true);
    game.Frames(2);
    const json bricks = [&] {
        const json sections = Ask("sections");
        for (const json& section : sections["sections"]) {
            if (section["type"] == "Bricks") {
                return section;
            }
        }
        return json();
    }();
    EXPECT_EQ(bricks["standsLevel"], 5);
    // 15 + 40 + 100 + 250, the release's click finding the track full.
    EXPECT_EQ(Wallet().Money(), 10000 - 405);
    EXPECT_EQ(Text("UpgradeSectionUniversalView", "StandsItem/Button/Face/Caption"), "Max level");
    EXPECT_EQ(Element("UpgradeSectionUniversalView", "StandsItem/Button")["interactable"], false);
    EXPECT_EQ(Text("UpgradeSectionUniversalView", "StandsItem/Count"), "5/5");
}

// A universal section that is not bought opens no panel; the lifts' panel opens either way.
TEST_F(UpgradePanelsTest, OnlyBoughtAttractionsOpenTheirPanel) {
    Open(SectionType::Rakes);
    EXPECT_EQ(Ask("views")["visible"], json::array());
    Open(SectionType::Lifts);
    EXPECT_EQ(Ask("views")["current"], "UpgradeSectionLiftsView");
    EXPECT_EQ(Element("UpgradeSectionLiftsView", "QueueItem/Button")["interactable"], false);
}

}  // namespace

namespace {

// The build list has one row per section of this resort that its data lets the player build,
// in display order; a row waits for the section before it even when the money is there.
TEST_F(UpgradePanelsTest, TheBuildListShowsWhatThisResortBuildsAndWaitsForThePreviousSection) {
    SetMoney(1e7);
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::RaycastInputControllerEvent::OtherClickableObjectiveClicked,
        game.engine().FindObjectsByType<Brimvale::Components::ClickableObjective>().front());
    game.Seconds(0.6);
    ASSERT_EQ(Ask("views")["current"], "BuildSectionView");
    std::vector<std::string> expected;
    for (const SectionBase* section : Registry().SectionsSorted()) {
        if (section->Data()->isVisibleInSectionBuildView) {
            expected.emplace_back(Brimvale::Data::SectionTypeName(section->Type()));
        }
    }
    std::vector<std::string> rows;
    const json ui = Ask("ui BuildSectionView");
    for (const json& element : ui["elements"]) {
        const std::string id = element["id"];
        const std::string prefix = "BuildSectionView/Panel/Rows/";
        if (id.starts_with(prefix) && id.ends_with("/Title")) {
            rows.push_back(id.substr(prefix.size(), id.size() - prefix.size() - 6));
        }
    }
    EXPECT_EQ(rows, expected);
    EXPECT_FALSE(Section(SectionType::TomatoThrow).IsBought());
    EXPECT_EQ(Element("BuildSectionView", "Rows/TomatoThrow/Button")["interactable"], false)
        << "the rakes before it are not bought";
    const double money = Wallet().Money();
    Ask("press BuildSectionView/Panel/Rows/Rakes/Button");
    game.Frames(2);
    EXPECT_TRUE(Section(SectionType::Rakes).IsBought());
    EXPECT_EQ(Wallet().Money(), money - Section(SectionType::Rakes).Data()->buyPrice);
    EXPECT_EQ(Element("BuildSectionView", "Rows/TomatoThrow/Button")["interactable"], true);
}

}  // namespace

namespace {

// The statistics list bought sections only: a section bought while the view is open gets its
// row within six frames, with its figures from the registry.
TEST_F(UpgradePanelsTest, AStatisticsRowAppearsWithinSixFramesOfThePurchase) {
    const auto rowTitle = [this] {
        const json ui = Ask("ui StatsView");
        for (const json& element : ui["elements"]) {
            if (element["id"] == "StatsView/Panel/Rows/Rakes/Title") {
                return element["text"].get<std::string>();
            }
        }
        return std::string();
    };
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::RaycastInputControllerEvent::OtherClickableObjectiveClicked,
        game.engine().FindObjectsByType<Brimvale::Components::ClickableObjective>().front());
    game.Seconds(0.6);
    Ask("press BuildSectionView/Panel/ButtonStatistics");
    game.Seconds(0.6);
    ASSERT_EQ(Ask("views")["current"], "StatsView");
    EXPECT_EQ(rowTitle(), "");
    SetMoney(1e4);
    Ask("buy Rakes");
    game.Frames(6);
    EXPECT_EQ(rowTitle(), "Rake Walk");
    EXPECT_EQ(Text("StatsView", "Rows/Rakes/Value"),
              "Per service " +
                  Money(SectionsController::GetProfit(
                      &Section<Brimvale::Components::SectionUniversal>(SectionType::Rakes))));
}

}  // namespace

namespace {

// A booster item opens its detail view; the upgrade there is pressable only with the diamonds
// for it, and the panel's item shows the new bonus; at the top level the price reads the
// maximum.
TEST_F(UpgradePanelsTest, ABoosterIsBoughtWithDiamondsFromItsDetailViewUpToItsMaximum) {
    Open(SectionType::Bricks);
    Ask("press UpgradeSectionUniversalView/Panel/Boosters/BoosterSpeed");
    game.Seconds(0.6);
    ASSERT_EQ(Text("BoosterView", "Header/Title"), "Speed booster");
    EXPECT_EQ(Text("BoosterView", "Percent"), "+10% per level");
    EXPECT_EQ(Element("BoosterView", "ButtonUpgrade")["interactable"], false) << "no diamonds";
    Ask("diamonds add 100000");
    game.Frames(2);
    ASSERT_EQ(Element("BoosterView", "ButtonUpgrade")["interactable"], true);
    Ask("press BoosterView/Panel/ButtonUpgrade");
    game.Frames(2);
    EXPECT_EQ(Text("UpgradeSectionUniversalView", "Boosters/BoosterSpeed/Face/Bonus"), "10%");
    EXPECT_EQ(Text("UpgradeSectionUniversalView", "Boosters/BoosterSpeed/Face/Level"), "Level 1");
    for (int press = 0; press < 40; ++press) {
        game.Run("press BoosterView/Panel/ButtonUpgrade");
        game.Frames(1);
    }
    EXPECT_EQ(Text("BoosterView", "ButtonUpgrade/Face/Caption"), "Max level");
    EXPECT_EQ(Element("BoosterView", "ButtonUpgrade")["interactable"], false);
}

}  // namespace

namespace {

// The epic upgrades list: each row shows its level, its price in diamonds and the per-level
// bonus in its description; its button is pressable only with the diamonds, and a grant-only
// upgrade offers none.
TEST_F(UpgradePanelsTest, EpicUpgradesAreListedPricedAndBoughtWithDiamonds) {
    auto* views = CanvasController::Instance();
    views->ChangeViewTo("EpicUpgradesView");
    game.Seconds(0.6);
    const std::string row = "List/Rows/EpicStaffTraining/";
    EXPECT_EQ(Text("EpicUpgradesView", row + "Title"), "Staff training");
    EXPECT_EQ(Text("EpicUpgradesView", row + "Level"), "Level 0");
    EXPECT_EQ(Text("EpicUpgradesView", row + "Description"),
              "Every attraction serves 5% faster per level.");
    EXPECT_EQ(Text("EpicUpgradesView", row + "Button/Face/Caption"), "[sprite=1] 20");
    EXPECT_EQ(Element("EpicUpgradesView", row + "Button")["interactable"], false);
    const json grantOnly = Ask("ui EpicUpgradesView");
    EXPECT_EQ(grantOnly.dump().find("EpicGuardianOfHell/Button"), std::string::npos)
        << "granted only, never bought";
    Ask("diamonds add 20");
    game.Frames(2);
    ASSERT_EQ(Element("EpicUpgradesView", row + "Button")["interactable"], true);
    Ask("press EpicUpgradesView/Panel/" + row + "Button");
    game.Frames(2);
    EXPECT_EQ(Wallet().Diamonds(), 0);
    EXPECT_EQ(Text("EpicUpgradesView", row + "Level"), "Level 1");
    EXPECT_EQ(Text("EpicUpgradesView", row + "Bar/Current"), "5%");
}

}  // namespace

namespace {

// The best-value badge sits on the button of the affordable purchase that pays back soonest,
// by the bot's own valuation, and goes when the player switches it off.
TEST_F(UpgradePanelsTest, TheBestValueBadgeMarksTheSoonestPaybackAndCanBeSwitchedOff) {
    SetMoney(30);
    game.Seconds(1.1);
    const auto best = Brimvale::UI::BestValue::Current(game.engine());
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->Label(), "buy Rakes");
    const auto badges = [this](const std::string& frame = "") {
        std::vector<std::string> shown;
        const json ui = Ask(frame.empty() ? "ui" : "ui " + frame);
        for (const json& element : ui["elements"]) {
            const std::string id = element["id"];
            if (id.ends_with("/BestValue")) {
                shown.push_back(id);
            }
        }
        return shown;
    };
    // The HUD's button that leads to the build list carries the mark too.
    EXPECT_EQ(badges("HUD"),
              std::vector<std::string>{"HUD/SafeArea/BottomView/BottomRow/BuildButton/BestValue"});
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::RaycastInputControllerEvent::OtherClickableObjectiveClicked,
        game.engine().FindObjectsByType<Brimvale::Components::ClickableObjective>().front());
    game.Seconds(0.6);
    EXPECT_EQ(badges(), (std::vector<std::string>{
                            "BuildSectionView/Panel/Rows/Rakes/Button/BestValue",
                            "HUD/SafeArea/BottomView/BottomRow/BuildButton/BestValue"}));
    // Switched off with the settings view's own toggle.
    Ask("settings show");
    game.Seconds(0.6);
    EXPECT_EQ(Ask("press SettingsView/Panel/BestValue/Value")["pressed"],
              "SettingsView/Panel/BestValue/Value");
    EXPECT_EQ(Ask("settings")["bestValue"], false);
    Brimvale::EventsController::TriggerEvent(
        Brimvale::Controllers::RaycastInputControllerEvent::OtherClickableObjectiveClicked,
        game.engine().FindObjectsByType<Brimvale::Components::ClickableObjective>().front());
    game.Seconds(0.6);
    ASSERT_EQ(Ask("views")["current"], "BuildSectionView");
    EXPECT_EQ(badges(), std::vector<std::string>{});
    EXPECT_EQ(badges("HUD"), std::vector<std::string>{});
    EXPECT_FALSE(Brimvale::UI::BestValue::Current(game.engine()).has_value());
}

}  // namespace

namespace {

// Over every working spot a bar shows while the spot serves someone, and only then.
TEST_F(UpgradePanelsTest, SpotBarsShowExactlyWhileTheirSpotServes) {
    const auto bars = game.engine().FindObjectsByType<Brimvale::UI::UIProgressBar>();
    ASSERT_FALSE(bars.empty());
    const auto anyServing = [&] {
        return std::ranges::any_of(bars, [](const Brimvale::UI::UIProgressBar* bar) {
            return bar->spot() != nullptr && bar->spot()->CurrentAgent() != nullptr &&
                   bar->spot()->IsProgressing();
        });
    };
    for (int second = 0; second < 120 && !anyServing(); ++second) {
        game.Seconds(1);
    }
    ASSERT_TRUE(anyServing()) << "the first sinners are served within two minutes";
    game.Frames(1);
    int shown = 0;
    for (const Brimvale::UI::UIProgressBar* bar : bars) {
        ASSERT_NE(bar->spot(), nullptr);
        const bool serving = bar->spot()->CurrentAgent() != nullptr && bar->spot()->IsProgressing();
        EXPECT_EQ(bar->shown(), serving) << bar->gameObject().name();
        shown += bar->shown() ? 1 : 0;
    }
    EXPECT_GT(shown, 0) << "the entrance and the bricks serve within 25 seconds";
}

}  // namespace

namespace {

// Previous and next step through the bought attractions; at the ends the button is hidden.
TEST_F(UpgradePanelsTest, PreviousAndNextStepThroughTheBoughtAttractions) {
    SetMoney(1000);
    Ask("buy Rakes");
    Open(SectionType::Bricks);
    const auto shown = [this](const std::string& button) {
        const json ui = Ask("ui UpgradeSectionUniversalView");
        return ui.dump().find("UpgradeSectionUniversalView/Panel/" + button + "\"") !=
               std::string::npos;
    };
    EXPECT_FALSE(shown("ButtonPrevious"));
    ASSERT_TRUE(shown("ButtonNext"));
    Ask("press UpgradeSectionUniversalView/Panel/ButtonNext");
    game.Seconds(0.6);
    EXPECT_EQ(Text("UpgradeSectionUniversalView", "Header/Title"), "Rake Walk");
    EXPECT_TRUE(shown("ButtonPrevious"));
    EXPECT_FALSE(shown("ButtonNext")) << "the rakes are the last bought attraction";
}

}  // namespace

namespace {

// The park entrance's stand items are made again for the next resort.
TEST_F(UpgradePanelsTest, TheEntranceStandItemsAreRebuiltInTheNextResort) {
    SetMoney(1e12);
    Ask("upgrade stands ParkEntrance");
    Open(SectionType::ParkEntrance);
    EXPECT_NE(Ask("ui UpgradeSectionParkEntranceView").dump().find("StandList/Stand2/Button"),
              std::string::npos);
    Ask("back");
    game.Seconds(0.6);
    ASSERT_FALSE(Ask("prestige").contains("error"));
    for (int second = 0; second < 20 && Registry().Sections().empty(); ++second) {
        game.Seconds(1);
    }
    game.Seconds(3);
    ASSERT_FALSE(Registry().Sections().empty());
    Open(SectionType::ParkEntrance);
    const std::string ui = Ask("ui UpgradeSectionParkEntranceView").dump();
    EXPECT_NE(ui.find("StandList/Stand1/Button"), std::string::npos);
    EXPECT_EQ(ui.find("StandList/Stand2/Button"), std::string::npos) << "a new resort, one stand";
    EXPECT_NE(ui.find("StandList/AddStandItem/Button"), std::string::npos);
}

}  // namespace

namespace {

// While the tutorial guides a new player, no purchase is marked.
TEST(BestValueBadge, NothingIsMarkedBeforeTheTutorialIsCompleted) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Run("money add 100");
    game.Seconds(1.5);
    EXPECT_FALSE(Brimvale::UI::BestValue::Current(game.engine()).has_value());
    game.Run("tutorial complete all");
    game.Seconds(1.1);
    EXPECT_TRUE(Brimvale::UI::BestValue::Current(game.engine()).has_value());
}

}  // namespace
