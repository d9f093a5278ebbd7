#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "core/EventsController.h"
#include "core/LevelControllerEvent.h"
#include "core/SaveController.h"
#include "core/SceneEvent.h"
#include "core/SceneFlowComponents.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::EventsController;
using Brimvale::SceneEvent;
using Brimvale::Components::EverythingLoadedEventTrigger;
using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Gameplay::LevelController;
using Brimvale::Controllers::Gameplay::LevelControllerEvent;
using Brimvale::Controllers::Project::SaveController;

std::vector<std::string> SceneNames(platform::Engine& engine) {
    std::vector<std::string> names;
    for (const auto& scene : engine.scenes().loadedScenes()) {
        names.push_back(scene->name());
    }
    return names;
}

// Listens to the start-up announcements and notes what the world looked like at each.
struct StartupWitness {
    std::vector<std::string> seen;
    void OnLevelSceneLoaded() {
        const SaveController* save = SaveController::Instance();
        seen.push_back(
            std::string("LevelSceneLoaded canSave=") + (save && save->CanSave() ? "1" : "0") +
            " triggerStarted=" + (EverythingLoadedEventTrigger::IsEverythingLoaded() ? "1" : "0"));
    }
    void OnEverythingLoaded() {
        seen.push_back(std::string("EverythingLoaded flag=") +
                       (EverythingLoadedEventTrigger::IsEverythingLoaded() ? "1" : "0"));
    }
    void OnPostEverythingLoaded() {
        seen.push_back(std::string("PostEverythingLoaded flag=") +
                       (EverythingLoadedEventTrigger::IsEverythingLoaded() ? "1" : "0"));
    }
};

TEST(Startup, NewGameReachesEverythingLoadedInTheFirstResortInOrder) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    EXPECT_EQ(GameController::Instance(), nullptr) << "the wallet's scene is not loaded yet";

    StartupWitness witness;
    EventsController::RegisterListener(LevelControllerEvent::LevelSceneLoaded, &witness,
                                       &StartupWitness::OnLevelSceneLoaded);
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, &witness,
                                       &StartupWitness::OnEverythingLoaded);
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, &witness,
                                       &StartupWitness::OnPostEverythingLoaded);
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Frames(2);

    EXPECT_EQ(SceneNames(game.engine()), (std::vector<std::string>{"Start", "Setup", "Level_1"}));
    EXPECT_EQ(game.engine().scenes().GetActiveScene()->name(), "Level_1");
    EXPECT_EQ(witness.seen,
              (std::vector<std::string>{"LevelSceneLoaded canSave=1 triggerStarted=0",
                                        "EverythingLoaded flag=0", "PostEverythingLoaded flag=0"}));
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(LevelController::Instance()->CurrentLevelDataIndex(), 0);
    EXPECT_TRUE(SaveController::Instance()->CanSave());
}

TEST(Startup, ARestartRestoresTheWallet) {
    testsupport::TempDir data;
    std::string firstSave;
    {
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        GameController::Instance()->AddMoney(1500, false);
        GameController::Instance()->AddDiamonds(12, false);
        game.engine().Quit();
        firstSave = game.engine().services().settings->GetString("data").value_or("");
    }
    EXPECT_FALSE(firstSave.empty());
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_DOUBLE_EQ(GameController::Instance()->Money(), 1500);
    EXPECT_DOUBLE_EQ(GameController::Instance()->Diamonds(), 12);
    EXPECT_DOUBLE_EQ(GameController::Instance()->TotalEarnedMoney(), 1500);
}

TEST(Startup, ASavedResortOutsideTheListOrTheLevelScenesFallsBack) {
    struct Case {
        int savedIndex;
        int expectedIndex;
        const char* expectedScene;
    } cases[] = {{1, 1, "Level_2"}, {3, 3, "Level_3"}, {42, 4, "Level_3"}};
    for (const Case& c : cases) {
        testsupport::TempDir data;
        {
            testsupport::TestGame game(data.Path());
            ASSERT_TRUE(game.RunUntilLoaded());
            SaveController& save = *SaveController::Instance();
            save.SetData("levelController",
                         nlohmann::ordered_json{{"CurrentLevelDataIndex", c.savedIndex}});
            save.Save(true);
        }
        platform::LogCapture log;
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded()) << c.savedIndex;
        EXPECT_EQ(LevelController::Instance()->CurrentLevelDataIndex(), c.expectedIndex);
        EXPECT_EQ(game.engine().scenes().GetActiveScene()->name(), c.expectedScene);
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "is not in the resort list"),
                  c.savedIndex >= 5);
    }
}

TEST(Startup, ACorruptSaveIsQuarantinedAndTheLastGoodCopyIsUsed) {
    testsupport::TempDir data;
    {
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        GameController::Instance()->AddMoney(100, false);
        SaveController::Instance()->ForceSave();
        GameController::Instance()->AddMoney(200, false);
        SaveController::Instance()->ForceSave();
    }
    {
        platform::SettingsStore store(data.Path() / "settings.db");
        store.SetString("data", "this is not a save");
        ASSERT_TRUE(store.Flush());
    }
    platform::LogCapture log;
    {
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "could not be decoded"));
        EXPECT_DOUBLE_EQ(GameController::Instance()->Money(), 100)
            << "the copy before the last save";
        EXPECT_EQ(game.engine().services().settings->GetString("data.quarantine"),
                  "this is not a save");
        game.engine().Quit();
    }
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_DOUBLE_EQ(GameController::Instance()->Money(), 100);
    EXPECT_EQ(game.engine().services().settings->GetString("data.quarantine"),
              "this is not a save");
}

TEST(Startup, AnUnwritableDataDirectoryIsReportedAndTheGameRunsOn) {
    testsupport::TempDir parent;
    const auto blocked = parent.Path() / "file-not-dir";
    std::ofstream(blocked) << "x";
    platform::LogCapture log;
    testsupport::TestGame game(blocked);
    ASSERT_TRUE(game.RunUntilLoaded());
    GameController::Instance()->AddMoney(5, false);
    const std::string answer = game.Run("save");
    EXPECT_NE(answer.find("error"), std::string::npos) << answer;
    game.Seconds(31);  // the automatic save tries again and fails again, quietly for the player
    EXPECT_GE(log.Count(platform::LogLevel::Error), 2);
    EXPECT_DOUBLE_EQ(GameController::Instance()->Money(), 5);
}

}  // namespace
