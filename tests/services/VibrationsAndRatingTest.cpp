/*
 * Checks that game events reach the haptics service as the expected patterns, and that the rating
 * view pays its reward once. The fixture puts a recording haptics object into the engine's
 * services before the game loads, so a test fires events or presses buttons and then compares what
 * was felt. Commands answer in JSON, from which the tests read the view, the balance and refusals.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/EventsController.h"
#include "platform/services/Haptics.h"
#include "platform/services/UrlOpener.h"
#include "platform/time/Engine.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightsControllerEvent.h"
#include "services/VibrationsControllerEvents.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/audio/AudioController.h"

namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::VibrationsControllerVibrationsEvent;
using nlohmann::json;

struct RecordingHaptics final : platform::Haptics {
    // Asked for through SupportsHapticPatterns, so a test can flip it while the game is running.
    bool patterns = true;
    // Pattern names and plain vibrations share one list, which keeps them in the order they were
    // played.
    std::vector<std::string> felt;
    bool SupportsHapticPatterns() const override { return patterns; }
    void PlayPattern(platform::HapticPattern pattern) override {
        felt.emplace_back(platform::HapticPatternName(pattern));
    }
    void Vibrate() override { felt.emplace_back("Vibrate"); }
};

class VibrationsAndRatingTest : public testing::Test {
protected:
    VibrationsAndRatingTest() {
        game.engine().services().haptics = &haptics;
        // EXPECT and not ASSERT, because the fatal form returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(game.RunUntilLoaded());
    }
    json Run(const std::string& command) { return json::parse(game.Run(command)); }

    RecordingHaptics haptics;  // outlives the game
    testsupport::TempDir data;
    testsupport::TestGame game{data.Path()};
};

TEST_F(VibrationsAndRatingTest, GameMomentsVibrateByTheirPattern) {
    EventsController::TriggerEvent(VibrationsControllerVibrationsEvent::ButtonClick);
    EventsController::TriggerEvent(VibrationsControllerVibrationsEvent::WelcomeToNewResort);
    EventsController::TriggerEvent(VibrationsControllerVibrationsEvent::CurrencyExplosion);
    EventsController::TriggerEvent(VibrationsControllerVibrationsEvent::CompleteFlyVisualCurrency);
    // The cast gives the argument the type of a light pointer, which a bare nullptr would not
    // have; the vibration needs no actual light.
    EventsController::TriggerEvent(
        Brimvale::Controllers::MysticLightsControllerEvent::LightRepaired,
        static_cast<MysticLight*>(nullptr));
    // Five events give five entries in the order triggered; the last two are the finished currency
    // flight and the repaired light.
    EXPECT_EQ(haptics.felt, std::vector<std::string>({"LightImpact", "Success", "HeavyImpact",
                                                      "MediumImpact", "MediumImpact"}));
    haptics.felt.clear();
    haptics.patterns = false;
    // The same event gave HeavyImpact above, so only the missing pattern support can account for
    // the change.
    EventsController::TriggerEvent(VibrationsControllerVibrationsEvent::CurrencyExplosion);
    EXPECT_EQ(haptics.felt, std::vector<std::string>({"Vibrate"})) << "no patterns: a plain one";
}

TEST_F(VibrationsAndRatingTest, WithVibrationsOffAClickSoundsButDoesNotVibrate) {
    Run("settings set vibrations false");
    Run("press-settings sounds");
    EXPECT_TRUE(haptics.felt.empty());
    const auto& played = Brimvale::Controllers::AudioController::Instance()->Played();
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
    // played.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().name, "click_1");
    Run("press-settings sounds");  // sounds back on
    Run("settings set vibrations true");
    Run("press-settings sounds");
    // The press that turned the sounds back on came while vibrations were still off, so the single
    // entry belongs to the last press.
    EXPECT_EQ(haptics.felt, std::vector<std::string>({"LightImpact"}));
}

// The rating view's buttons are pressed as a finger would, once its panel has slid in; every
// button closes it.
TEST_F(VibrationsAndRatingTest, TheRatingRewardIsPaidOnce) {
    game.Seconds(1.5);  // the fade into the game is over
    // Taken before the view opens, so that the reward is checked as a difference and not as a
    // fixed balance.
    const double diamonds = Run("state")["diamonds"];
    json view = Run("rate show");
    EXPECT_EQ(view["visible"], true);
    EXPECT_EQ(view["reward"], true);
    EXPECT_EQ(view["rewardText"]["term"], "AdViewGems");
    EXPECT_EQ(view["rewardText"]["arguments"][0], "30");
    game.Seconds(0.5);
    view = Run("rate press rateandclaim");
    EXPECT_EQ(view["noReward"], true) << view.dump();
    game.Seconds(0.5);
    EXPECT_EQ(Run("rate")["visible"], false);
    EXPECT_EQ(Run("state")["diamonds"], diamonds + 30);
    const auto* opener =
        dynamic_cast<platform::HeadlessUrlOpener*>(game.engine().services().urlOpener);
    // The cast gives null if another kind of opener is installed, and the pointer is used from
    // here on.
    ASSERT_NE(opener, nullptr);
    // The one button both pays the reward and opens the store page.
    EXPECT_EQ(opener->lastOpened(), "https://brimvale.example/store");

    Run("rate show");
    game.Seconds(0.5);
    // Claimed: the view thanks the player and offers no claim any more.
    EXPECT_EQ(Run("rate press claim")["error"],
              "cannot press \"RateGameView/Panel/WithReward/ButtonClaim\": hidden");
    EXPECT_EQ(Run("state")["diamonds"], diamonds + 30) << "claimed once";
    Run("rate press nothanks");
    game.Seconds(0.5);
    // Now the whole view has closed, so any error will do.
    EXPECT_NE(game.Run("rate press claim").find("error"), std::string::npos) << "hidden";

    Run("press-settings support");
    // The subject is percent-encoded, %3A for the colon and %20 for each space: "Brimvale: a
    // question from a player".
    EXPECT_EQ(
        opener->lastOpened(),
        "mailto:support@brimvale.example?subject=Brimvale%3A%20a%20question%20from%20a%20player");
}

}  // namespace
