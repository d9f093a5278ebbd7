// The mystic lights of the real first resort, driven as a player would (taps through the
// picking's event) on a booted headless game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "core/SaveController.h"
#include "core/TimeController.h"
#include "platform/log/Log.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightsController.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::Controllers::Gameplay::MysticLightsController;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Controllers::Project::SaveController;
using Brimvale::Controllers::Project::TimeController;
using nlohmann::json;

// Seconds of game time that a freshly lit light burns. It has to match the game's own value, since
// the expected times below are worked out from it.
constexpr float kBurnTime = 180;

json Ask(testsupport::TestGame& game, const std::string& command) {
    // A reply that is not JSON makes the parse throw, which fails the test at the command that
    // caused it.
    return json::parse(game.Run(command));
}

// Looked up anew on each call, because a test may boot a second game; do not keep the reference
// past the game it came from.
MysticLightsController& Lights() {
    MysticLightsController* lights = MysticLightsController::Instance();
    EXPECT_NE(lights, nullptr);
    return *lights;
}

MysticLight& Light(size_t index) {
    return *Lights().MysticLights().at(index);
}

double EarningsPerSecond() {
    return SectionsController::Instance()->GetMoneyEarningsPerSecond(
        Brimvale::Data::SectionType::None);
}

TEST(MysticLights, ANewGameStartsDarkAndARepairPaysHalfAMinuteOfEarningsOnce) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Frames(1);
    ASSERT_FALSE(Lights().MysticLights().empty());
    const json lights = Ask(game, "lights");
    for (const json& light : lights["lights"]) {
        EXPECT_FALSE(light["lit"]) << light.dump();
    }
    EXPECT_FALSE(Lights().IsAllLightsRepaired());

    // Worked out from the game's own earnings before the repair: at 2 a second the reward would be
    // 60.
    const double reward = EarningsPerSecond() * 30;
    ASSERT_GT(reward, 0);
    const json repaired = Ask(game, "light repair 0");
    EXPECT_TRUE(repaired["repaired"]) << repaired.dump();
    EXPECT_DOUBLE_EQ(repaired["paid"].get<double>(), reward);
    EXPECT_DOUBLE_EQ(repaired["remaining"].get<double>(), kBurnTime);

    // A tap on a burning light does nothing and pays nothing.
    const json again = Ask(game, "light repair 0");
    EXPECT_FALSE(again["repaired"]);
    EXPECT_EQ(again["paid"].get<double>(), 0.0);
    // No game time passes between the two commands, so the money and the remaining time can be
    // compared exactly.
    EXPECT_EQ(again["money"], repaired["money"]);
    EXPECT_DOUBLE_EQ(again["remaining"].get<double>(), kBurnTime);
}

TEST(MysticLights, ARepairedLightGoesOutAfterItsBurnTimeOfGameTime) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Frames(1);
    Light(0).Click();
    ASSERT_FALSE(Light(0).IsDestroyed());
    // At game speed 4, 45 s of real time are the 180 s of burning.
    TimeController::Instance()->SetTimeScale(4);
    game.Seconds(44);
    EXPECT_FALSE(Light(0).IsDestroyed());
    // 44 s at speed 4 use up 176 of the 180 s, which leaves 4.
    EXPECT_NEAR(Light(0).DurabilityTimeProcess(), 4.0f, 0.2f);
    // Another 1.1 s take 4.4 s of game time, a little more than the 4 left. The remainder stops at
    // 0 instead of going below it.
    game.Seconds(1.1);
    EXPECT_TRUE(Light(0).IsDestroyed());
    EXPECT_EQ(Light(0).DurabilityTimeProcess(), 0.0f);
}

TEST(MysticLights, BurnTimesSurviveARestartLessTheTimeAway) {
    testsupport::TempDir data;
    double savedLeft = 0;
    double wall = 1.8e9;
    double boot = 5000;
    {
        // The inner block ends the first game before the second one opens the same data directory.
        testsupport::TestGame game(data.Path(), wall, boot);
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Frames(1);
        Light(0).Click();
        Light(1).Click();
        game.Seconds(30);
        savedLeft = Light(0).DurabilityTimeProcess();
        // 100 s is less than the two minutes away, so this light must be out after the restart,
        // while the first one still has time left.
        Light(1).SetDurabilityTimeProcess(100);
        Ask(game, "quit");
        // Both clocks move on by the real length of the first run; the second game then adds 120 s
        // to each, so they agree about the time away.
        wall += game.engine().time().unscaledTime;
        boot += game.engine().time().unscaledTime;
    }
    // Two minutes away: the first light has 150 - 120 s left, the second burned out meanwhile.
    testsupport::TestGame game(data.Path(), wall + 120, boot + 120);
    ASSERT_TRUE(game.RunUntilLoaded());
    const double away = Ask(game, "clock")["timeSinceLastSession"].get<double>();
    ASSERT_NEAR(away, 120, 3) << "the second run counts its own loading too";
    EXPECT_NEAR(savedLeft, 150, 0.5);
    // Uses the time away as the game measured it, not a flat 120, since loading adds to it. If it
    // measured 121 s, 150 - 121 = 29 s would be left. This is compared before a further frame can
    // take more off.
    EXPECT_NEAR(Light(0).DurabilityTimeProcess(), savedLeft - away, 0.1);
    game.Frames(1);
    EXPECT_FALSE(Light(0).IsDestroyed());
    EXPECT_TRUE(Light(1).IsDestroyed());
    EXPECT_TRUE(Light(2).IsDestroyed()) << "a light that never burned stays out";
}

TEST(MysticLights, ADamagedSavedRecordIsBroughtInsideTheBurnTime) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    // The save is read in the first frame; the level restores its lights frames later.
    game.Frames(1);
    // The timing matters: any earlier and reading the save would come after it, any later and the
    // lights would already be restored. Of the three values, -5 and 1e9 are outside 0 to 180 and
    // are brought to the nearer end, and 50 is kept. Hence the 2 in the warning.
    SaveController::Instance()->SetData(MysticLightsController::saveKey,
                                        json{{"DurabilityTimes", {-5.0, 1e9, 50.0}}});
    // Has to be in place before loading goes on, because the warning is logged while the level
    // restores its lights.
    platform::LogCapture capture;
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "2 saved mystic light burn times"));
    ASSERT_GE(Lights().MysticLights().size(), 3u);
    EXPECT_EQ(Light(0).DurabilityTimeProcess(), 0.0f);
    EXPECT_NEAR(Light(1).DurabilityTimeProcess(), kBurnTime, 0.1);
    EXPECT_NEAR(Light(2).DurabilityTimeProcess(), 50.0f, 0.1);
}

TEST(MysticLights, TheRewardGrowsWithBetterMysticLights) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Frames(1);
    Ask(game, "money add 1000000");
    ASSERT_FALSE(Ask(game, "buy Rakes").contains("error"));
    // Read after the purchase, so the expected reward is based on the same earnings as the game's.
    const double earnings = EarningsPerSecond();
    EXPECT_DOUBLE_EQ(Lights().GetMysticLightMoneyReward(), earnings * 30);
    ASSERT_FALSE(Ask(game, "epic grant BetterMysticLights").contains("error"));
    // Granted twice on purpose: two levels of 25 % make the factor 1.5 expected below.
    ASSERT_FALSE(Ask(game, "epic grant BetterMysticLights").contains("error"));
    // 25 % a level, as the upgrade's record says.
    EXPECT_NEAR(Ask(game, "light repair 1")["paid"].get<double>(), earnings * 30 * 1.5, 1e-6);
}

TEST(MysticLights, TheTutorialFindsTheNearestDarkLightUntilAllAreLit) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Frames(1);
    MysticLightsController& lights = Lights();
    const glm::vec3 atFirst = Light(0).transform().position();
    EXPECT_EQ(lights.GetNearestMysticLight(atFirst), &Light(0));
    for (MysticLight* light : lights.MysticLights()) {
        light->Click();
    }
    EXPECT_TRUE(lights.IsAllLightsRepaired());
    // With no dark light left there is nothing to point at, and the answer is null rather than a
    // burning light.
    EXPECT_EQ(lights.GetNearestMysticLight(atFirst), nullptr);
    lights.DestroyAllMysticLights();
    EXPECT_FALSE(lights.IsAllLightsRepaired());
    // Every light is dark again, so the one standing at the given place, at distance 0, is the
    // nearest.
    EXPECT_EQ(lights.GetNearestMysticLight(Light(1).transform().position()), &Light(1));
}

// The flame object of a brazier and its renderers.
struct Flame {
    // Points into the running scene, so a Flame must not outlive its game. The pointers stay null
    // when the brazier has no child of that name, which the test checks before using them.
    const platform::Transform* transform = nullptr;
    std::vector<platform::PrimitiveRenderer*> renderers;
    const platform::GameObject* tapHint = nullptr;
};

Flame FlameOf(const MysticLight& light) {
    Flame flame;
    if (const platform::Transform* found = light.transform().Find("Flame")) {
        flame.transform = found;
        flame.renderers =
            found->gameObject().GetComponentsInChildren<platform::PrimitiveRenderer>(true);
    }
    if (const platform::Transform* found = light.transform().Find("TapHint")) {
        flame.tapHint = &found->gameObject();
    }
    return flame;
}

TEST(MysticLights, TheFlameBurnsDownAndADarkBrazierShowsItsTapHint) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Frames(2);
    const Flame flame = FlameOf(Light(0));
    ASSERT_NE(flame.transform, nullptr);
    ASSERT_NE(flame.tapHint, nullptr);
    ASSERT_FALSE(flame.renderers.empty());
    EXPECT_TRUE(flame.tapHint->activeSelf()) << "a dark brazier invites a tap";
    EXPECT_FALSE(flame.renderers.front()->enabled());

    Light(0).Click();
    game.Frames(1);
    EXPECT_FALSE(flame.tapHint->activeSelf());
    EXPECT_TRUE(flame.renderers.front()->enabled());
    // Size and colour are taken one frame after lighting, as the measure for the burning down that
    // follows.
    const float fullWidth = flame.transform->localScale().x;
    const glm::vec4 fullColor = flame.renderers.front()->Color();
    game.Seconds(120);
    // After 120 of 180 s a third of the time is left, and the flame must be narrower than 60 % of
    // its full width.
    EXPECT_LT(flame.transform->localScale().x, fullWidth * 0.6f);
    EXPECT_LT(flame.renderers.front()->Color().g, fullColor.g) << "the flame darkens";
    // 120 + 61 = 181 s, just past the burn time, so the flame goes off and the hint comes back.
    game.Seconds(61);
    EXPECT_FALSE(flame.renderers.front()->enabled());
    EXPECT_TRUE(flame.tapHint->activeSelf());
}

}  // namespace
