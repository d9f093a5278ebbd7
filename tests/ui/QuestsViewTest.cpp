// The quests view and the quest notices on a booted headless game with the shipped chain,
// driven through the console as a player's taps would: what the panel shows against its model,
// the claim button, the placeholder, the notices' timing and every text's fit in both languages.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Culture.h"
#include "core/GameLanguage.h"
#include "data/QuestData.h"
#include "meta/QuestsController.h"
#include "platform/display/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/quests/GameTermLookup.h"
#include "ui/quests/QuestToastItem.h"
#include "ui/quests/QuestToasts.h"
#include "ui/quests/QuestToastsView.h"
#include "ui/quests/QuestsView.h"
#include "ui/quests/QuestsViewModel.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::Controllers::Gameplay::QuestsController;
using Brimvale::Controllers::Project::CanvasController;
using Brimvale::UI::QuestsView;
using Brimvale::UI::QuestToastsView;
using nlohmann::json;

// These are slash-separated element ids, used both to look an element up and as the argument of
// the console's "press". The item prefix ends in a slash so that a child's name can be appended
// directly.
constexpr const char* kClaim = "QuestsView/Panel/Item/Buttons/ClaimButton";
constexpr const char* kItem = "QuestsView/Panel/Item/Quest/";

// Boots a fresh game for each test and reads the quests view from two sides: as the console
// describes its elements, and through the view and controller objects themselves. A test opens the
// chain, shows the view, changes the quests by command or by setting their flags, then compares.
// The chain has to be open for the panel to show a quest; before that it shows the placeholder.
class QuestsViewTest : public ::testing::Test {
protected:
    QuestsViewTest() : game(data.Path()) {
        EXPECT_TRUE(game.RunUntilLoaded());
        game.Seconds(1.5);  // the fade into the game is over
    }
    // The current culture outlives a single game, so it is reset here and a test that changed
    // language cannot affect the next one. This also covers a test that a fatal check ended before
    // its own switch back to English.
    ~QuestsViewTest() override { Brimvale::Culture::ResetCurrent(); }

    json Ask(const std::string& command) { return json::parse(game.Run(command)); }
    // Completing the tutorial is what opens the chain. A fatal check inside a helper leaves the
    // helper only, so the calling test goes on after a failure here.
    void OpenTheChain() {
        ASSERT_FALSE(Ask("tutorial complete all").contains("error"));
        game.Frames(1);
    }
    // Opens the view as its button will, and lets the slide finish.
    void Show() {
        ASSERT_EQ(Ask("quests show")["view"], "QuestsView");
        game.Seconds(0.5);
    }
    // The shown elements by id.
    std::map<std::string, json> Elements() {
        // Returns a snapshot, so it has to be asked for again after each change. Looking up an
        // absent id with square brackets inserts a null value, which fails a comparison instead of
        // throwing; tests for absence use count() and leave the map as it is.
        std::map<std::string, json> shown;
        const json answer = Ask("ui QuestsView");
        EXPECT_TRUE(answer.contains("elements")) << answer.dump();
        for (const json& element : answer["elements"]) {
            shown[element["id"]] = element;
        }
        return shown;
    }
    QuestsView& View() { return *CanvasController::Instance()->GetView<QuestsView>(); }
    QuestToastsView& Toasts() {
        return *game.engine().FindFirstObjectByType<QuestToastsView>(false);
    }
    // Claims every quest before `index`, so that quest is the active one.
    void MakeActive(size_t index) {
        // The flags are set directly, without going through a claim. With index 3, quests 0 to 2
        // become completed and claimed while quest 3 and those after it are open with no progress.
        // An index equal to the number of quests claims them all and leaves none active.
        const auto& quests = QuestsController::Instance()->Quests();
        for (size_t i = 0; i < quests.size(); ++i) {
            quests[i]->SetIsCompleted(i < index);
            quests[i]->SetIsClaimed(i < index);
            quests[i]->SetCompletedObjectivesCount(0);
        }
    }
    double Money() { return Ask("state")["money"]; }

    testsupport::TempDir data;
    testsupport::TestGame game;
};

// The texts the panel's elements hold, as the model wrote them (tags and all).
std::string TextAt(QuestsView& view, const std::string& path) {
    platform::GameObject* found = platform::ui::UiQuery::Find(view.gameObject(), path);
    EXPECT_NE(found, nullptr) << path;
    // A missing element has already been reported above; the empty text lets the test carry on to
    // its other checks.
    return found != nullptr ? found->GetComponent<platform::ui::Text>()->text() : "";
}

TEST_F(QuestsViewTest, ThePanelShowsWhatTheModelSaysForAnOpenACompletedAndAClaimedQuest) {
    OpenTheChain();
    Show();
    struct Case {
        const char* state;
        const char* command;  // what brings the state about
        const char* title;
        const char* description;
        const char* progress;
        const char* reward;
        bool claimable;
    };
    // The rows are steps of one story and depend on their order: the money pays for the rakes,
    // buying them completes the quest, and pressing the button claims it. Progress goes from 0/1
    // to 1/1, then starts at 0/3 for the next quest.
    const Case cases[] = {
        {"open", "money add 20", "Rake Walk", "Build Rake Walk.", "0/1", "[sprite=0] 100", false},
        {"completed", "buy Rakes", "Rake Walk", "Build Rake Walk.", "1/1", "[sprite=0] 100", true},
        // The claimed quest makes way for the next one of the chain.
        {"claimed", "press QuestsView/Panel/Item/Buttons/ClaimButton", "Mystic lights",
         "Relight 3 mystic lights", "0/3", "[sprite=1] 5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ASSERT_FALSE(Ask(c.command).contains("error")) << c.command;
        // No frame passes: completions and claims reach the open panel at once.
        std::map<std::string, json> shown = Elements();
        EXPECT_EQ(shown.count("QuestsView/Panel/Placeholder/Text"), 0u);
        EXPECT_EQ(shown[std::string(kItem) + "QuestTitle"]["text"], c.title);
        EXPECT_EQ(shown[std::string(kItem) + "Description"]["text"], c.description);
        EXPECT_EQ(shown[std::string(kItem) + "Progress/Count"]["text"], c.progress);
        EXPECT_EQ(shown[std::string(kItem) + "Reward/Amount"]["text"], c.reward);
        EXPECT_EQ(shown[kClaim]["text"], "Claim");
        EXPECT_EQ(shown[kClaim]["interactable"], c.claimable);
        EXPECT_EQ(shown.count("QuestsView/Panel/Item/Buttons/InfoButton"), 0u);

        // The same fields are compared with the model as well, so the panel has to agree both with
        // the fixed texts above and with what the model holds now.
        const Brimvale::UI::QuestItemContent& item = View().model().Items().at(0);
        EXPECT_EQ(TextAt(View(), std::string(kItem) + "QuestTitle"), item.title);
        EXPECT_EQ(TextAt(View(), std::string(kItem) + "Description"), item.description);
        EXPECT_EQ(TextAt(View(), std::string(kItem) + "Progress/Count"), item.progress);
        EXPECT_EQ(TextAt(View(), std::string(kItem) + "Reward/Amount"), item.reward);
        EXPECT_EQ(item.claimEnabled, c.claimable);
    }
}

TEST_F(QuestsViewTest, AClaimThroughTheButtonPaysOnceAndAClaimElsewhereDisablesIt) {
    OpenTheChain();
    Ask("money add 20");
    Ask("buy Rakes");
    Show();
    // Read after the rakes are bought, so their price is not part of the difference checked below.
    const double before = Money();
    EXPECT_EQ(Ask(std::string("press ") + kClaim)["pressed"], kClaim);
    // The second press follows with no frame between, so the button must already be disabled by
    // the first one. A refused press answers with an error instead of claiming again.
    EXPECT_EQ(Ask(std::string("press ") + kClaim)["error"],
              std::string("cannot press \"") + kClaim + "\": not interactable");
    game.Seconds(2);  // any flying reward has landed
    // Exactly one reward of 100 was added; a double claim would have given 200.
    EXPECT_EQ(Money(), before + 100);
    EXPECT_EQ(Ask("quests")["claimed"], 1);

    // The next quest (relight three lights) done while the panel is open, claimed from the
    // console: the panel's button goes grey at once and pays nothing more.
    for (const char* light : {"light repair 0", "light repair 1", "light repair 2"}) {
        ASSERT_FALSE(Ask(light).contains("error")) << light;
    }
    EXPECT_EQ(Elements()[kClaim]["interactable"], true);
    ASSERT_FALSE(Ask("quest claim").contains("error"));
    EXPECT_EQ(Elements()[kClaim]["interactable"], false);
    EXPECT_EQ(Ask("quests")["claimed"], 2);
}

TEST_F(QuestsViewTest, ThePlaceholderShowsBeforeTheChainOpensAndAfterItsLastQuest) {
    // The chain has not been opened yet, so the view has no quest to show.
    Show();
    std::map<std::string, json> before = Elements();
    EXPECT_EQ(before["QuestsView/Panel/Placeholder/Text"]["text"],
              "No quest right now. New ones are on their way!");
    EXPECT_EQ(before["QuestsView/Panel/Header/Title"]["text"], "Quests");
    EXPECT_EQ(before.count(kClaim), 0u);

    OpenTheChain();
    game.Seconds(0.5);
    EXPECT_EQ(Elements().count(kClaim), 1u) << "the first quest replaces the placeholder";

    // An index one past the last quest marks the whole chain as claimed.
    MakeActive(QuestsController::Instance()->Quests().size());
    Show();  // again: the open panel stays open and shows the chain as it is now
    std::map<std::string, json> after = Elements();
    EXPECT_EQ(after.count("QuestsView/Panel/Placeholder/Text"), 1u);
    EXPECT_EQ(after.count(kClaim), 0u);
    EXPECT_TRUE(View().model().ShowsPlaceholder());
}

TEST_F(QuestsViewTest, TheInfoButtonShowsForTheLiftsQuestAndItsActionHidesThePanel) {
    OpenTheChain();
    const auto& quests = QuestsController::Instance()->Quests();
    size_t lifts = 0;
    // Finds the first quest that carries an info action by its data, not by a fixed position, so
    // quests may be added before it. If there is none, the index ends at the list's size and the
    // check below stops the test.
    while (lifts < quests.size() && quests[lifts]->QuestData().buttonInfoActionBase == nullptr) {
        ++lifts;
    }
    ASSERT_LT(lifts, quests.size());
    MakeActive(lifts);
    Show();
    const std::string info = "QuestsView/Panel/Item/Buttons/InfoButton";
    ASSERT_EQ(Elements()[info]["interactable"], true);
    Ask("press " + info);
    game.Seconds(0.5);
    EXPECT_EQ(Ask("views")["visible"], json::array()) << "the info action hides the panel";
}

TEST_F(QuestsViewTest, ASwitchOfLanguageRedrawsThePanelWithItsNumberFormat) {
    OpenTheChain();
    MakeActive(3);  // serve 25 sinners at the rakes, for 2,000
    Show();
    // The same amount is written 2,000 in English and 2.000 in German, so this pair shows that the
    // number format changes along with the words.
    EXPECT_EQ(Elements()[std::string(kItem) + "Reward/Amount"]["text"], "[sprite=0] 2,000");
    ASSERT_EQ(Ask("locale de-DE")["locale"], "de-DE");
    // The view is not shown again after the switch: the open panel has to redraw by itself.
    std::map<std::string, json> german = Elements();
    EXPECT_EQ(german["QuestsView/Panel/Header/Title"]["text"], "Aufgaben");
    EXPECT_EQ(german[std::string(kItem) + "Description"]["text"], "Bediene 25 Sünder");
    EXPECT_EQ(german[std::string(kItem) + "Reward/Amount"]["text"], "[sprite=0] 2.000");
    EXPECT_EQ(german[kClaim]["text"], "Abholen");
    Ask("locale en-US");
}

// Everything the panel and the notices show fits, for every quest of the chain, in both
// languages, on the reference screen and on one half its size.
TEST_F(QuestsViewTest, NoTextOverflowsForAnyQuestInEitherLanguageOrScreenSize) {
    OpenTheChain();
    Show();
    auto& screen = game.engine().Facility<platform::Screen>();
    auto& ui = game.engine().Facility<platform::ui::UiSystem>();
    platform::ui::UiQuery query(ui);
    const size_t count = QuestsController::Instance()->Quests().size();
    // The second size halves both sides, so the proportions stay the same and only the scale
    // changes.
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        screen.SetSize(width, height);
        for (const char* language : {"en", "de"}) {
            ASSERT_TRUE(Brimvale::ApplyGameLanguage(game.engine(), language));
            // The upper bound is included on purpose: the round where index equals the count has
            // every quest claimed and measures the placeholder.
            for (size_t index = 0; index <= count; ++index) {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(width) + " quest " +
                             std::to_string(index));
                MakeActive(index);
                View().Refresh();
                platform::GameObject& panel =
                    *platform::ui::UiQuery::Find(View().gameObject(), "QuestsView/Panel");
                // The elements are described again in every round, because their texts and
                // rectangles change with the quest, language and size. The card's rectangle is the
                // frame that the rest are measured against.
                const auto elements = query.Describe(View().gameObject());
                const auto panelRect =
                    std::find_if(elements.begin(), elements.end(), [](const auto& e) {
                        return e.id == "QuestsView/Panel/Card";
                    })->rect;
                for (const auto& element : elements) {
                    // The text is dereferenced only when the check fails, since GoogleTest
                    // evaluates a streamed message on failure alone.
                    EXPECT_FALSE(element.overflow) << element.id << ": " << *element.text;
                    // One pixel of tolerance absorbs rounding: with a card starting at x = 100, an
                    // element at 99 passes and one at 98 does not. The shadow is exempt from
                    // staying within the card.
                    if (element.object->transform().IsChildOf(panel.transform()) &&
                        element.id != "QuestsView/Panel/Shadow") {
                        EXPECT_GE(element.rect.x, panelRect.x - 1) << element.id;
                        EXPECT_LE(element.rect.xMax(), panelRect.xMax() + 1) << element.id;
                        EXPECT_LE(element.rect.yMax(), panelRect.yMax() + 1) << element.id;
                    }
                }
                // In the placeholder round there is no active quest, and indexing the list with
                // its own size would read past its end, so the notices are skipped.
                if (index == count) {
                    continue;
                }
                const std::string& icon = View().model().Items().at(0).icon;
                EXPECT_NE(platform::ui::SpriteSheet::Find(icon), nullptr) << icon;
                // The notices, laid out with this quest's texts.
                const auto& quest = *QuestsController::Instance()->Quests()[index];
                const auto terms = Brimvale::UI::GameTermLookup(game.engine());
                // Pairs each notice with the content it is to show. The texts are made after the
                // language was applied, so they are measured in the language of this round.
                const std::pair<Brimvale::UI::QuestToastItem*, Brimvale::UI::QuestToastContent>
                    toasts[] = {{&Toasts().questCompletedToast(),
                                 Brimvale::UI::QuestToasts::Completed(quest, terms)},
                                {&Toasts().newQuestToast(),
                                 Brimvale::UI::QuestToasts::NewQuest(quest, terms)}};
                for (const auto& [toast, content] : toasts) {
                    toast->Play(content);
                    // Updates the interface directly, without running game frames, so the new
                    // texts are measured before the overflow flags are read.
                    ui.Update();
                    for (auto* text :
                         toast->gameObject().GetComponentsInChildren<platform::ui::Text>(true)) {
                        EXPECT_FALSE(text->overflow())
                            << text->gameObject().name() << ": " << text->text();
                    }
                }
            }
        }
    }
    // Puts the language back to English once every combination has been measured.
    Brimvale::ApplyGameLanguage(game.engine(), "en");
}

TEST_F(QuestsViewTest, TheCompletedNoticeWaitsForOpenViewsAndIsDroppedOnceClaimed) {
    OpenTheChain();
    // Reads the notice's opacity afresh at each call: 0 means it is not to be seen, and above 0.5
    // counts as shown.
    auto alpha = [this] {
        return Toasts()
            .questCompletedToast()
            .gameObject()
            .GetComponent<platform::ui::CanvasGroup>()
            ->alpha();
    };
    platform::GameObject& mark = game.engine().scenes().GetActiveScene()->CreateGameObject("Mark");
    Toasts().SetQuestButtonExMark(&mark);
    // No quest is waiting to be claimed yet, so the mark must be off as soon as it is handed over.
    EXPECT_FALSE(mark.activeSelf());

    // Completed while the exit confirmation is open: the notice waits for it to close.
    Ask("back");
    game.Seconds(0.5);
    Ask("money add 20");
    Ask("buy Rakes");
    EXPECT_TRUE(mark.activeSelf()) << "the quests button's mark shows at once";
    // The notice is already due at this point; the checks on its opacity show that the open view
    // is what holds it back.
    EXPECT_TRUE(Toasts().isReadyToShowCompletedToast());
    // A full second with the confirmation still open, longer than the 0.7 seconds in which the
    // notice appears once it has closed.
    game.Seconds(1);
    EXPECT_EQ(alpha(), 0.0f);
    Ask("back");
    game.Seconds(0.7);
    EXPECT_GT(alpha(), 0.5f);
    EXPECT_EQ(Toasts().questCompletedToast().shown().headline, "Quest completed!");
    EXPECT_EQ(Toasts().questCompletedToast().shown().title, "Rake Walk");
    game.Seconds(4);
    EXPECT_EQ(alpha(), 0.0f) << "the notice has gone again";

    // Completed and claimed while the quests view is open: nothing is left to announce.
    Ask("quest claim");
    // Claiming takes the mark away at once, with no frame in between, just as completing the quest
    // had put it up.
    EXPECT_FALSE(mark.activeSelf());
    Show();
    for (const char* light : {"light repair 0", "light repair 1", "light repair 2"}) {
        Ask(light);
    }
    // The mark does not wait for open views as the notice does: it shows while the quests panel is
    // still open.
    EXPECT_TRUE(mark.activeSelf());
    Ask(std::string("press ") + kClaim);
    EXPECT_FALSE(mark.activeSelf());
    Ask("back");
    // Twice the time the first notice was given to appear, so one that was merely late would be
    // caught here.
    game.Seconds(1.5);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(Toasts().isReadyToShowCompletedToast());
    // Detaches the mark, an object this test made for itself, before the test ends.
    Toasts().SetQuestButtonExMark(nullptr);
}

}  // namespace
