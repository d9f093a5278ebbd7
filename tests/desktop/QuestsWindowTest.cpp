// The quests view and the quest notices drawn for real over a booted game at 540 x 960, in
// English and German: the claim button green only while the quest waits for its claim, the
// info button and the placeholder, and the notices over the resort.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "HiddenWindow.h"
#include "core/GameLanguage.h"
#include "data/QuestData.h"
#include "meta/QuestsController.h"
#include "platform/desktop/UiOverlayPass.h"
#include "platform/display/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/quests/QuestToastsView.h"
#include "ui/quests/QuestsView.h"
#include "ui/views/CanvasController.h"

namespace {

using Brimvale::Controllers::Gameplay::QuestsController;
using Brimvale::Controllers::Project::CanvasController;
using testsupport::Pixel;
using testsupport::WindowImage;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

bool IsGreen(Pixel p) {
    return p.g > p.r + 60 && p.g > p.b + 40;
}
bool IsGrey(Pixel p) {
    return std::abs(p.r - p.g) < 24 && std::abs(p.g - p.b) < 24 && p.r > 110 && p.r < 200;
}

class QuestsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window_.Open()) {
            GTEST_SKIP() << "no OpenGL 3.3 window here: " << window_.problem();
        }
        game_ = std::make_unique<testsupport::TestGame>(data_.Path());
        game_->engine().Facility<platform::Screen>().SetSize(kWidth, kHeight);
        ASSERT_TRUE(game_->RunUntilLoaded());
        game_->Seconds(1.5);  // the fade into the game is over
        game_->Run("tutorial complete all");
        game_->Frames(1);
        pass_ = std::make_unique<platform::UiOverlayPass>(
            game_->engine().Facility<platform::ui::UiSystem>());
    }
    void TearDown() override {
        if (game_ != nullptr) {
            Brimvale::ApplyGameLanguage(game_->engine(), "en");
        }
    }

    // Claims every quest before `index`, so that quest is the active one, `count` along.
    void MakeActive(size_t index, int count) {
        const auto& quests = QuestsController::Instance()->Quests();
        for (size_t i = 0; i < quests.size(); ++i) {
            quests[i]->SetIsCompleted(i < index);
            quests[i]->SetIsClaimed(i < index);
        }
        if (index < quests.size()) {
            quests[index]->SetCompletedObjectivesCount(count);
            quests[index]->SetIsCompleted(count >= quests[index]->QuestData().objectiveValue);
        }
    }
    void ShowQuests() {
        CanvasController::Instance()->ChangeViewTo<Brimvale::UI::QuestsView>();
        game_->Seconds(0.6);
    }
    void Language(const char* language) {
        ASSERT_TRUE(Brimvale::ApplyGameLanguage(game_->engine(), language));
        game_->Frames(1);
    }
    // The frame as the player sees it, kept as `name` beside the test programs.
    WindowImage Draw(const std::string& name) {
        WindowImage image = window_.DrawOverlay(*pass_);
        image.WritePng(std::string(BRIMVALE_BIN_DIR) + "/" + name);
        return image;
    }

    testsupport::HiddenWindow window_{kWidth, kHeight};
    testsupport::TempDir data_;
    std::unique_ptr<testsupport::TestGame> game_;
    std::unique_ptr<platform::UiOverlayPass> pass_;
};

// The claim button's face, left of its label, in window pixels.
Pixel ClaimFace(const WindowImage& image) {
    return image.At(150, 690);
}

TEST_F(QuestsWindowTest, TheClaimButtonTurnsGreenWhenTheQuestIsDoneInBothLanguages) {
    MakeActive(3, 9);  // serve 25 sinners at the rakes
    ShowQuests();
    const WindowImage open = Draw("ui_quests_open_en.png");
    EXPECT_TRUE(IsGrey(ClaimFace(open)));

    MakeActive(3, 25);
    game_->Seconds(0.4);
    const WindowImage done = Draw("ui_quests_claim_en.png");
    EXPECT_TRUE(IsGreen(ClaimFace(done)));
    EXPECT_GT(done.WhitePixels(140, 680, 260, 50), 150) << "the white Claim label";

    Language("de");
    const WindowImage german = Draw("ui_quests_claim_de.png");
    EXPECT_TRUE(IsGreen(ClaimFace(german)));
    int changed = 0;
    for (int y = 295; y < 370; ++y) {
        for (int x = 130; x < 410; ++x) {
            const Pixel a = done.At(x, y), b = german.At(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) > 120;
        }
    }
    EXPECT_GT(changed, 150) << "the header says Aufgaben";
}

TEST_F(QuestsWindowTest, TheInfoButtonAndThePlaceholderAreDrawn) {
    // The lifts' queue quest, the one with an info action.
    const auto& quests = QuestsController::Instance()->Quests();
    size_t lifts = 0;
    while (lifts < quests.size() && quests[lifts]->QuestData().buttonInfoActionBase == nullptr) {
        ++lifts;
    }
    ASSERT_LT(lifts, quests.size());
    MakeActive(lifts, 1);
    Language("de");
    ShowQuests();
    const WindowImage info = Draw("ui_quests_info_de.png");
    const Pixel button = info.At(102, 707);
    EXPECT_GT(button.b, button.r + 60) << "the blue info button left of the claim button";

    MakeActive(quests.size(), 0);
    Language("en");
    game_->Seconds(0.4);
    const WindowImage none = Draw("ui_quests_none_en.png");
    EXPECT_FALSE(IsGreen(ClaimFace(none)));
    EXPECT_FALSE(IsGrey(ClaimFace(none))) << "no claim button without a quest";
}

TEST_F(QuestsWindowTest, TheNoticesShowOverTheResort) {
    game_->Run("money add 100");
    game_->Run("buy Rakes");  // the first quest completes: its notice plays
    game_->Seconds(0.8);
    const WindowImage completed = Draw("ui_quest_toast_completed_en.png");
    EXPECT_GT(completed.WhitePixels(110, 170, 360, 40), 80) << "the quest's title";

    game_->Run("quest claim");
    Language("de");
    auto* toasts = game_->engine().FindFirstObjectByType<Brimvale::UI::QuestToastsView>(false);
    ASSERT_NE(toasts, nullptr);
    game_->Seconds(4);
    toasts->ShowNewQuestToast();
    game_->Seconds(0.8);
    const WindowImage fresh = Draw("ui_quest_toast_new_de.png");
    EXPECT_GT(fresh.WhitePixels(110, 170, 360, 40), 80);
}

}  // namespace
