// The quest chain on a booted headless game whose chain is replaced by a small one of every
// objective kind, driven through the console as a player's buttons would.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "meta/QuestsController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TestGame.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialObject.h"
#include "ui/camera/CameraController.h"
#include "ui/quests/QuestsViewModel.h"

namespace {

using Brimvale::EventsController;
using Brimvale::QuestEvent;
using Brimvale::Controllers::Gameplay::Quest;
using Brimvale::Controllers::Gameplay::QuestsController;
using Brimvale::Controllers::Gameplay::QuestsControllerEvent;
using nlohmann::json;

// Each quest pays a different amount, so a claim that pays for the wrong quest shows up in the
// balance. The 4.7 diamonds of Relight check that a fraction is dropped. The collection keeps the
// name QuestChain, the one the shipped chain is looked up by.
constexpr const char* kChain = R"({
  "BuySectionQuestData": [
    {"name": "BuyRakes", "Guid": "t-buy-rakes", "title": "section_rakes_name",
     "description": "QuestBuySection", "rewardType": "Money", "rewardValue": 100,
     "objectiveValue": 1, "sectionType": "Rakes"}],
  "ServeCustomerQuestData": [
    {"name": "ServeBricks", "Guid": "t-serve-bricks", "title": "section_bricks_name",
     "description": "QuestServiceCustomers", "rewardType": "Money", "rewardValue": 50,
     "objectiveValue": 3, "sectionType": "Bricks"}],
  "RepairMysticLightsQuestData": [
    {"name": "Relight", "Guid": "t-relight", "title": "QuestTitleMysticLights",
     "description": "QuestRepairSnowCannon", "rewardType": "Diamonds", "rewardValue": 4.7,
     "objectiveValue": 2}],
  "UpgradeProfitLevelQuestData": [
    {"name": "Profit", "Guid": "t-profit", "description": "QuestUpgradeSectionProfit",
     "rewardType": "Money", "rewardValue": 10, "objectiveValue": 3, "sectionType": "Bricks"}],
  "UpgradeStandsLevelQuestData": [
    {"name": "Stands", "Guid": "t-stands", "description": "QuestUpgradeSectionStands",
     "rewardType": "Money", "rewardValue": 11, "objectiveValue": 2, "sectionType": "Bricks"}],
  "UpgradeProcessingLevelQuestData": [
    {"name": "Processing", "Guid": "t-processing", "description": "QuestUpgradeSectionProcessing",
     "rewardType": "Money", "rewardValue": 12, "objectiveValue": 2, "sectionType": "Bricks"}],
  "UpgradeLiftsQueueQuestData": [
    {"name": "Queue", "Guid": "t-queue", "description": "QuestUpgradeLiftsQueue",
     "rewardType": "Diamonds", "rewardValue": 3, "objectiveValue": 2,
     "buttonInfoActionBase": "ShowLifts"}],
  "UpgradeDemonSpawnerCountQuestData": [
    {"name": "Demons", "Guid": "t-demons", "description": "QuestUpgradeParkingLevel",
     "rewardType": "Money", "rewardValue": 13, "objectiveValue": 3}],
  "UpgradeDemonSpawnerSinnersLevelQuestData": [
    {"name": "Sinners", "Guid": "t-sinners", "description": "QuestUpgradeDemonSpawnerSinnersLevel",
     "rewardType": "Money", "rewardValue": 14, "objectiveValue": 2}],
  "LiftsButtonInfoAction": [{"name": "ShowLifts"}],
  "QuestDataCollection": [
    {"name": "QuestChain", "questsDataList": ["BuyRakes", "ServeBricks", "Relight", "Profit",
      "Stands", "Processing", "Queue", "Demons", "Sinners"]}]
})";

// The game's content with the small chain in place of the shipped one.
class ChainContent {
public:
    // Everything is linked to the real content except the data directory, which is created anew
    // and filled with links to its files without quests.json. Linking data as a whole would not
    // do: writing quests.json through such a link would overwrite the shipped file.
    ChainContent() {
        const std::filesystem::path real = BRIMVALE_CONTENT_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(real)) {
            if (entry.path().filename() != "data") {
                std::filesystem::create_symlink(entry.path(),
                                                root_.Path() / entry.path().filename());
            }
        }
        std::filesystem::create_directory(root_.Path() / "data");
        for (const auto& entry : std::filesystem::directory_iterator(real / "data")) {
            if (entry.path().filename() != "quests.json") {
                std::filesystem::create_symlink(entry.path(),
                                                root_.Path() / "data" / entry.path().filename());
            }
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a game can read the file.
        std::ofstream(root_.Path() / "data" / "quests.json") << kChain;
    }
    const std::filesystem::path& Path() const { return root_.Path(); }

private:
    testsupport::TempDir root_;
};

// Runs one console command and parses its answer. A refused command answers with an "error" field,
// which the tests look for; an answer that is not JSON throws.
json Ask(testsupport::TestGame& game, const std::string& command) {
    return json::parse(game.Run(command));
}

// The quests' events in the order raised.
struct QuestEvents {
    std::vector<std::string> raised;
    // Registers this object by address, so it must stay where it is once it listens. Events raised
    // before the call are not recorded.
    void Listen() {
        EventsController::RegisterListener(QuestEvent::QuestCompleted, this,
                                           &QuestEvents::OnCompleted);
        EventsController::RegisterListener(QuestsControllerEvent::QuestClaimed, this,
                                           &QuestEvents::OnClaimed);
    }
    // Keeps the Guid in the entry, for example "completed t-profit", so a test can check which
    // quest completed as well as when.
    void OnCompleted(Quest* quest) { raised.push_back("completed " + quest->DataGuid()); }
    void OnClaimed() { raised.push_back("claimed"); }
};

class QuestsTest : public ::testing::Test {
protected:
    // Starts the game but does not load it. Each test calls Load itself, which leaves room to
    // change the saved data in between.
    QuestsTest() { Start(); }

    // A new run of the game on the same data directory; the previous run ends first.
    void Start() {
        // The old game must be gone before the new one is built. Assignment alone would construct
        // the new game first, and two games would then share the data directory and the global
        // controllers.
        game_.reset();
        game_ =
            std::make_unique<testsupport::TestGame>(data_.Path(), 1.8e9, 5000.0, content_.Path());
    }
    bool Load() { return game_->RunUntilLoaded(); }
    testsupport::TestGame& game() { return *game_; }
    json Quests() { return Ask(*game_, "quests"); }
    // Needs an active quest: when the chain is closed or finished, "active" is null and value()
    // throws on it. Tests for that state use is_null() instead.
    std::string ActiveId() { return Quests()["active"].value("id", ""); }
    std::string ActiveState() { return Quests()["active"].value("state", ""); }
    // Steps until the active quest is completed; false after `seconds` of game time.
    bool StepUntilCompleted(double seconds) {
        // Counts 30 frames to a second. The state is asked for only on every 30th frame, as each
        // question is a console command with JSON to parse; the check after the loop catches a
        // quest that completes after the last poll.
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            game_->Frames(1);
            if (frame % 30 == 0 && ActiveState() == "completed") {
                return true;
            }
        }
        return ActiveState() == "completed";
    }
    // Does what the active quest asks, waits for it to complete and claims it.
    void CompleteAndClaim(const std::vector<std::string>& commands, double seconds = 0) {
        for (const std::string& command : commands) {
            const json answer = Ask(*game_, command);
            ASSERT_FALSE(answer.contains("error")) << command << ": " << answer.dump();
        }
        // The extra second gives even the default of 0 a wait of 30 frames, so the loop runs at
        // least once.
        ASSERT_TRUE(StepUntilCompleted(seconds + 1)) << Quests().dump();
        ASSERT_FALSE(Ask(*game_, "quest claim").contains("error"));
    }
    // Finishes all tutorial steps, the repair step that opens the chain among them, then steps one
    // frame so that the game can act on it.
    void OpenTheChain() {
        ASSERT_FALSE(Ask(*game_, "tutorial complete all").contains("error"));
        game_->Frames(1);
    }

    // Members are destroyed in reverse order, so the game ends while both of its directories still
    // exist. Keep game_ last.
    ChainContent content_;
    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
};

TEST_F(QuestsTest, TheChainWaitsForTheRepairStepAndCountsNothingBefore) {
    ASSERT_TRUE(Load());
    // Boats sail once the entrance step is done; the chain opens only with the repair step.
    Ask(game(), "tutorial complete ParkEntranceUpgrade");
    // Each of these actions would advance a quest if the chain were open: buying Rakes, repairing
    // a light and, during the 90 seconds of play, serving customers.
    Ask(game(), "money add 1000");
    Ask(game(), "buy Rakes");
    Ask(game(), "light repair 0");
    game().Seconds(90);
    EXPECT_TRUE(Quests()["active"].is_null());
    EXPECT_FALSE(QuestsController::Instance()->IsAnyQuestToClaim());
    // Built without callbacks, which is enough to ask for the placeholder shown while no quest is
    // active.
    Brimvale::UI::QuestsViewModel view;
    view.Refresh();
    EXPECT_TRUE(view.ShowsPlaceholder());

    // The first quest's section is bought already: it completes as the chain opens.
    Ask(game(), "tutorial complete RepairMysticLights");
    game().Frames(1);
    EXPECT_EQ(ActiveId(), "t-buy-rakes");
    EXPECT_EQ(ActiveState(), "completed");
    EXPECT_TRUE(QuestsController::Instance()->IsAnyQuestToClaim());
    ASSERT_FALSE(Ask(game(), "quest claim").contains("error"));
    // The two kinds differ here. The purchase is judged by the present state, so an earlier one
    // counts; services are counted from events, so the new quest starts at 0 despite the 90
    // seconds played.
    const json serve = Quests()["active"];
    EXPECT_EQ(serve["id"], "t-serve-bricks");
    EXPECT_EQ(serve["progress"], 0) << "services before the quest was active are not counted";
}

TEST_F(QuestsTest, EveryKindCountsFromItsEventsAndEveryClaimPaysOnce) {
    ASSERT_TRUE(Load());
    OpenTheChain();
    // Enough money that no purchase below is refused for its price.
    Ask(game(), "money add 100000000");
    struct Step {
        const char* quest;
        std::vector<std::string> commands;  // what completes it
        double seconds;                     // of play after them, for the counter kinds
        double money;
        double diamonds;
    };
    // The rows follow the chain's order. Profit has target 3 and takes two upgrades because the
    // level starts at 1; in the same way, buying the lifts gives queue level 1 and one upgrade
    // meets target 2. Serving has no command, just up to 120 seconds of play. Relight's 4.7
    // diamonds pay 4.
    const Step steps[] = {
        {"t-buy-rakes", {"buy Rakes"}, 0, 100, 0},
        {"t-serve-bricks", {}, 120, 50, 0},
        {"t-relight", {"light repair 0", "light repair 1"}, 0, 0, 4},
        {"t-profit", {"upgrade profit Bricks", "upgrade profit Bricks"}, 0, 10, 0},
        {"t-stands", {"upgrade stands Bricks"}, 0, 11, 0},
        {"t-processing", {"upgrade processing Bricks"}, 0, 12, 0},
        {"t-queue", {"buy Lifts", "upgrade queue Lifts"}, 0, 0, 3},
        {"t-demons", {"demons upgrade count", "demons upgrade count"}, 0, 13, 0},
        {"t-sinners", {"demons upgrade sinners"}, 0, 14, 0},
    };
    int claimed = 0;
    for (const Step& step : steps) {
        // Checks that the claim in the previous round moved the chain on by exactly one quest, and
        // that no earlier command has already met the new one.
        ASSERT_EQ(ActiveId(), step.quest);
        EXPECT_EQ(ActiveState(), "open") << step.quest;
        for (const std::string& command : step.commands) {
            const json answer = Ask(game(), command);
            ASSERT_FALSE(answer.contains("error")) << command << ": " << answer.dump();
        }
        ASSERT_TRUE(StepUntilCompleted(step.seconds + 1)) << step.quest << ": " << Quests().dump();
        // Taken right before the claim with no frame stepped in between, so income from customers
        // cannot mix into the difference and the reward alone remains.
        const json before = Ask(game(), "state");
        const json answer = Ask(game(), "quest claim");
        ASSERT_FALSE(answer.contains("error")) << answer.dump();
        EXPECT_EQ(answer["claimedQuest"]["id"], step.quest);
        EXPECT_EQ(answer["claimed"], ++claimed);
        EXPECT_DOUBLE_EQ(answer["money"].get<double>() - before["money"].get<double>(), step.money)
            << step.quest;
        EXPECT_DOUBLE_EQ(answer["diamonds"].get<double>() - before["diamonds"].get<double>(),
                         step.diamonds)
            << step.quest << " (diamonds are whole)";
    }
    // Everything is claimed: nothing is active, nothing waits, and no claim pays again.
    EXPECT_TRUE(Quests()["active"].is_null());
    EXPECT_FALSE(QuestsController::Instance()->IsAnyQuestToClaim());
    // This balance is the reference for both attempts below, the console claim with no active
    // quest and the direct call on the controller.
    const json state = Ask(game(), "state");
    EXPECT_TRUE(Ask(game(), "quest claim").contains("error"));
    platform::LogCapture capture;
    // Goes past the console and hands the controller a quest that was claimed long ago. The
    // controller itself must refuse with a warning and pay nothing.
    QuestsController::Instance()->ClaimQuest(QuestsController::Instance()->Quests().front().get());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "claimed already"));
    EXPECT_EQ(Ask(game(), "state")["money"], state["money"]);
}

TEST_F(QuestsTest, AQuestMetBeforeItIsActiveCompletesWhenItsPredecessorIsClaimed) {
    ASSERT_TRUE(Load());
    OpenTheChain();
    Ask(game(), "money add 100000000");
    Ask(game(), "buy Rakes");
    // Bricks' profit is raised to 5 while the chain is still at its first quest: the profit
    // quest (target 3) is not counted then, but completes the moment it becomes active.
    for (int i = 0; i < 4; ++i) {
        Ask(game(), "upgrade profit Bricks");
    }
    // No frame passes between the purchase and this claim, so buying Rakes has to complete its
    // quest at once.
    Ask(game(), "quest claim");
    ASSERT_TRUE(StepUntilCompleted(120));
    // The serve quest counts past its objective while unclaimed; the view shows 3/3.
    const int32_t target = 3;
    const Quest* serve = QuestsController::Instance()->GetActiveQuests().front();
    // Up to 600 rounds of 3 frames, about a minute of play. The loop ends as soon as the count
    // reaches 4, one past the target.
    for (int i = 0; i < 600 && serve->CompletedObjectivesCount() <= target; ++i) {
        game().Frames(3);
    }
    EXPECT_GT(serve->CompletedObjectivesCount(), target);
    // The quest's own count is 4 or more by now, but the console reports it capped at the
    // objective, 3.
    EXPECT_EQ(Quests()["active"]["progress"], target);
    Brimvale::UI::QuestsViewModel view;
    view.Refresh();
    EXPECT_EQ(view.Items().front().progress, "3/3");
    EXPECT_FLOAT_EQ(view.Items().front().progressFraction, 1.0f);
    // Claims the serve quest through the view, as a player would, which makes Relight the active
    // quest.
    ASSERT_TRUE(view.PressClaim(0));

    Ask(game(), "light repair 0");
    Ask(game(), "light repair 1");
    // Listening begins after both lights are repaired, so Relight's own completion is not in the
    // list and only what the next claim raises is recorded.
    QuestEvents events;
    events.Listen();
    ASSERT_FALSE(Ask(game(), "quest claim").contains("error"));
    // The profit quest becomes active and completes inside the claim, before the claim's own event
    // is raised. A listener to QuestClaimed therefore already finds the next quest in place.
    EXPECT_EQ(events.raised, (std::vector<std::string>{"completed t-profit", "claimed"}));
    EXPECT_EQ(ActiveState(), "completed");
}

TEST_F(QuestsTest, QuestStatesSurviveARestartAndADamagedRecordIsMended) {
    ASSERT_TRUE(Load());
    OpenTheChain();
    Ask(game(), "money add 1000");
    CompleteAndClaim({"buy Rakes"});
    // The next game gets the same data directory and nothing else, so the claimed count and the
    // active quest can only come from what this run saved.
    Ask(game(), "quit");
    Start();
    ASSERT_TRUE(Load());
    EXPECT_EQ(Quests()["claimed"], 1);
    EXPECT_EQ(ActiveId(), "t-serve-bricks");

    // A record damaged outside the game: a claimed quest never completed, a negative count.
    Start();
    game().Frames(1);
    // Three faults in one record. A claimed quest must also count as completed, so the first is
    // mended to both; the count of -4 becomes 0; the Guid that matches no quest is dropped, which
    // keeps the claimed total at 1 and not 2.
    Brimvale::Controllers::Project::SaveController::Instance()->SetData(
        QuestsController::saveKey,
        json{{"questsSaveDataList",
              {{{"DataGuid", "t-buy-rakes"}, {"IsClaimed", true}, {"IsCompleted", false}},
               {{"DataGuid", "t-serve-bricks"}, {"CompletedObjectivesCount", -4}},
               {{"DataGuid", "t-nowhere"}, {"IsClaimed", true}}}}});
    // Opened before Load, because the warnings are logged while the quests are being restored.
    platform::LogCapture capture;
    ASSERT_TRUE(Load());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "t-buy-rakes"));
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "t-serve-bricks"));
    // The list follows the order of the chain: index 0 is BuyRakes and index 1 is ServeBricks.
    const auto& quests = QuestsController::Instance()->Quests();
    EXPECT_TRUE(quests[0]->IsCompleted());
    EXPECT_TRUE(quests[0]->IsClaimed());
    EXPECT_EQ(quests[1]->CompletedObjectivesCount(), 0);
    EXPECT_EQ(Quests()["claimed"], 1) << "an entry that matches no quest is ignored";
}

TEST_F(QuestsTest, TheViewShowsTheActiveQuestAndItsInfoButtonShowsTheLifts) {
    ASSERT_TRUE(Load());
    OpenTheChain();
    json english;
    std::ifstream(std::string(BRIMVALE_CONTENT_DIR) + "/locale/en.json") >> english;
    // A term without a text shows as "[term]".
    const auto localize = [&english](std::string_view term) {
        std::string missing(1, '[');
        missing.append(term).push_back(']');
        return english.value(std::string(term), missing);
    };
    // Counts the calls of the view's second callback, which pressing the info button is expected
    // to make exactly once.
    int hidden = 0;
    Brimvale::UI::QuestsViewModel view(localize, [&hidden] { ++hidden; });
    view.Refresh();
    ASSERT_EQ(view.Items().size(), 1u);
    // Refers into the view's own items, so it is read only up to the next Refresh; the later
    // checks fetch the front item again.
    const Brimvale::UI::QuestItemContent& buy = view.Items().front();
    EXPECT_EQ(buy.description, "Build <b>" + localize("section_rakes_name") + "</b>.");
    EXPECT_EQ(buy.reward, "<size=100%><sprite=0> 100</size>");
    EXPECT_EQ(buy.progress, "0/1");
    EXPECT_FALSE(buy.claimEnabled);
    EXPECT_FALSE(buy.showsInfoButton);
    EXPECT_FALSE(view.PressClaim(0)) << "the claim button is disabled until the quest is done";
    EXPECT_EQ(view.Title(), "Quests");

    // Walk to the lifts quest and press its info button.
    Ask(game(), "money add 100000000");
    CompleteAndClaim({"buy Rakes"});
    CompleteAndClaim({}, 120);
    CompleteAndClaim({"light repair 0", "light repair 1"});
    CompleteAndClaim({"upgrade profit Bricks", "upgrade profit Bricks"});
    CompleteAndClaim({"upgrade stands Bricks"});
    CompleteAndClaim({"upgrade processing Bricks"});
    ASSERT_EQ(ActiveId(), "t-queue") << Quests().dump();
    view.Refresh();
    // Of the quests in this chain, only Queue names a button action, which is why the first quest
    // showed no info button and this one does.
    ASSERT_TRUE(view.Items().front().showsInfoButton);
    EXPECT_EQ(view.Items().front().description, "Widen the lifts' queue to level 2");

    // The camera rig frames the lifts with the player's gestures locked, then hands back.
    auto* rig = Brimvale::Controllers::CameraController::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(view.PressInfo(0));
    game().Frames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(rig->LockGestures());
    // The place to look at is found through the tutorial's marker objects, and the rig must target
    // that very transform, compared by address.
    const auto* marker =
        Brimvale::Controllers::TutorialController::Instance()->FindTutorialObjectByType(
            Brimvale::Controllers::ObjectType::LiftsCameraTarget);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(rig->Target(), &marker->transform());
    // After this much play the rig must have let go by itself: no further press or command is
    // given.
    game().Seconds(1.6);
    EXPECT_FALSE(rig->LockGestures());
    EXPECT_EQ(rig->Target(), nullptr);
}

}  // namespace
