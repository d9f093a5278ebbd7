/*
 * Checks what a start makes of the data directory it finds: a new one, one with a good save, one
 * with damaged records, and a store that is damaged, locked or not writable. Helpers prepare such
 * directories by playing a game and then editing its documents, and a second TestGame on the same
 * directory plays the restart. The first game's scope ends before the store is edited from
 * outside. Controllers are reached through Instance(), so a check through them speaks about the
 * game running at that moment.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/CryptoUtil.h"
#include "core/EventsController.h"
#include "core/LevelControllerEvent.h"
#include "core/SaveController.h"
#include "core/SceneEvent.h"
#include "core/SceneFlowComponents.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/StoreFixtures.h"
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
using Brimvale::Utils::CryptoUtil;
namespace fs = std::filesystem;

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
    // A missing SaveController and one that cannot save yet both read as canSave=0.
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
    // The listeners must be in place before RunUntilLoaded, which is where the announcements are
    // raised.
    EventsController::RegisterListener(LevelControllerEvent::LevelSceneLoaded, &witness,
                                       &StartupWitness::OnLevelSceneLoaded);
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, &witness,
                                       &StartupWitness::OnEverythingLoaded);
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, &witness,
                                       &StartupWitness::OnPostEverythingLoaded);
    ASSERT_TRUE(game.RunUntilLoaded());
    // With two more frames, an announcement raised a second time would also end up in the list.
    game.Frames(2);

    EXPECT_EQ(SceneNames(game.engine()), (std::vector<std::string>{"Start", "Setup", "Level_1"}));
    EXPECT_EQ(game.engine().scenes().GetActiveScene()->name(), "Level_1");
    // The list fixes the order and the state at each step. Saving is possible as soon as the level
    // scene is loaded, while IsEverythingLoaded still answers false inside the EverythingLoaded
    // and PostEverythingLoaded listeners, so a listener cannot use it to learn that loading is
    // done.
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
        // The test asks for no save; quitting has to leave the document in the store while the
        // game object still exists.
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
    // Index 1 opens Level_2. Index 3 is in the resort list but has no scene of its own, so the
    // index is kept and Level_3 opens, without a warning. Index 42 is outside the list: it is
    // brought down to 4, Level_3 opens and the warning is logged.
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
            // The index is planted in the record and saved by a running game, so the next start
            // meets it like one stored in play.
            save.SetData("levelController",
                         nlohmann::ordered_json{{"CurrentLevelDataIndex", c.savedIndex}});
            save.Save(true);
        }
        // Created after the planting run, so a warning found here comes from the second start.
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
        // The first save holds 100 and the second 300. Once the newest document is spoiled, the
        // copy left to fall back on is the one with 100.
        GameController::Instance()->AddMoney(100, false);
        SaveController::Instance()->ForceSave();
        GameController::Instance()->AddMoney(200, false);
        SaveController::Instance()->ForceSave();
    }
    {
        // Opened only after the game has closed; the flush makes sure the spoiled text is in the
        // store before the next start reads it.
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
    // A further start must find the recovered 100 as the regular save, and the quarantined text
    // still untouched after the quit.
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_DOUBLE_EQ(GameController::Instance()->Money(), 100);
    EXPECT_EQ(game.engine().services().settings->GetString("data.quarantine"),
              "this is not a save");
}

TEST(Startup, AnUnwritableDataDirectoryIsReportedAndTheGameRunsOn) {
    testsupport::TempDir parent;
    const auto blocked = parent.Path() / "file-not-dir";
    // A regular file takes the place of the directory, so nothing can be created below it. Unlike
    // permission bits, this also stops a process that runs as root.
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

// ---- progress is never lost -------------------------------------------------------------------

fs::path StorePath(const testsupport::TempDir& data) {
    return data.Path() / "settings.db";
}

// The JSON text of a document in the store, or "" when it is not there.
std::string StoredJson(const testsupport::TempDir& data, const char* key) {
    // Opens the store by itself, also beside a running game. Text that is there but does not
    // decode gives "" as well.
    platform::SettingsStore store(StorePath(data));
    const auto text = store.GetString(key);
    return text ? CryptoUtil::DeserializeFromBinary(*text).value_or("") : std::string();
}

// Encodes the text the way a save is encoded, so an edited document still decodes and only its
// JSON content is at fault. It returns void because gtest's ASSERT macros need that.
void StoreJson(const testsupport::TempDir& data, const char* key, const std::string& json) {
    platform::SettingsStore store(StorePath(data));
    store.SetString(key, CryptoUtil::SerializeToBinary(json));
    ASSERT_TRUE(store.Flush());
}

// Replaces the first match only. A missing match fails the test and leaves the text as it was, so
// a change in how the save writes its numbers shows up here and not as a puzzling result later.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << text;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A game that made two saves: "data" holds 300 money and 5 diamonds, backup 1 100 and 5.
void PlayTwoSaves(const testsupport::TempDir& data) {
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    // The diamonds come before the first save, so both copies hold 5 and only the money, 100 or
    // 100 + 200 = 300, tells which copy was loaded.
    GameController::Instance()->AddDiamonds(5, false);
    GameController::Instance()->AddMoney(100, false);
    ASSERT_EQ(game.Run("save"), R"({"saved":true})");
    game.Seconds(1);
    GameController::Instance()->AddMoney(200, false);
    ASSERT_EQ(game.Run("save"), R"({"saved":true})");
}

// Needs a running game, as it asks the current SaveController; nullopt means that there is no
// notice.
std::optional<std::string> NoticeTerm() {
    const auto& notice = SaveController::Instance()->Notice();
    return notice ? std::optional<std::string>(notice->term) : std::nullopt;
}

TEST(Startup, AnOverflowingWalletStaysFiniteAndIsRestoredAfterARestart) {
    testsupport::TempDir data;
    {
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        // Twice 1e308 is 2e308, above the largest double of about 1.8e308. An unchecked sum would
        // become infinity, which the JSON library writes as null.
        game.Run("money add 1e308");
        game.Run("money add 1e308");
        ASSERT_EQ(game.Run("save"), R"({"saved":true})");
    }
    EXPECT_EQ(StoredJson(data, "data").find("null"), std::string::npos)
        << "no number is written as null";
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    // Exact equality is meant: the wallet stops at the largest double, and that value must survive
    // being written as text and read back.
    EXPECT_EQ(GameController::Instance()->Money(), std::numeric_limits<double>::max());
    EXPECT_EQ(GameController::Instance()->TotalEarnedMoney(), std::numeric_limits<double>::max());
}

TEST(Startup, AWalletRecordThatCannotBeReadNeverCostsTheWallet) {
    // With only the newest save damaged, the money comes from the backup, 100. With both damaged,
    // no copy has a readable amount and the wallet starts at 0. The diamonds stay at 5 in both
    // cases, because the damage to one field must not cost the others.
    struct Case {
        const char* name;
        bool backupDamagedToo;
        double money;
        const char* notice;
    } cases[] = {{"the save alone is damaged", false, 100, "SaveNotice/BackupRestored"},
                 {"every copy is damaged", true, 0, "SaveNotice/RestoredWithDefaults"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data;
        PlayTwoSaves(data);
        const std::string original = StoredJson(data, "data");
        // A string in place of the number keeps the document valid JSON, so decoding and parsing
        // succeed and only reading this one field fails.
        StoreJson(data, "data", Replaced(original, R"("Money":300.0)", R"("Money":"lots")"));
        if (c.backupDamagedToo) {
            StoreJson(data, "data.backup.1",
                      Replaced(StoredJson(data, "data.backup.1"), R"("Money":100.0)",
                               R"("Money":"lots")"));
        }
        platform::LogCapture log;
        {
            testsupport::TestGame game(data.Path());
            ASSERT_TRUE(game.RunUntilSettled());
            EXPECT_EQ(GameController::Instance()->Money(), c.money);
            EXPECT_EQ(GameController::Instance()->Diamonds(), 5) << "what reads is never lost";
            EXPECT_EQ(NoticeTerm(), c.notice);
            EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "gameControllerData.Money"));
            EXPECT_EQ(StoredJson(data, "data.quarantine"),
                      Replaced(original, R"("Money":300.0)", R"("Money":"lots")"))
                << "the damaged document is kept aside";
            // Earning 1 and saving shows that the recovered state becomes the regular save: the
            // next start finds 101 in the first case and 1 in the second.
            GameController::Instance()->AddMoney(1, false);
            ASSERT_EQ(game.Run("save"), R"({"saved":true})");
        }
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilSettled());
        EXPECT_EQ(GameController::Instance()->Money(), c.money + 1);
    }
}

TEST(Startup, NothingIsSavedWhileAReloadHasTheSetUpSceneButNotTheLevel) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    GameController::Instance()->AddMoney(500, false);
    ASSERT_EQ(game.Run("save"), R"({"saved":true})");
    game.Run("reload");
    // Steps one frame at a time to stop inside the short window where the set-up scene is loaded
    // and the level is not. The limit of 300 frames turns a window that never comes into a failure
    // instead of an endless loop.
    bool inTheWindow = false;
    for (int frame = 0; frame < 300 && !inTheWindow; ++frame) {
        game.Frames(1);
        const auto names = SceneNames(game.engine());
        inTheWindow = std::find(names.begin(), names.end(), "Setup") != names.end() &&
                      std::find(names.begin(), names.end(), "Level_1") == names.end();
    }
    ASSERT_TRUE(inTheWindow);
    EXPECT_FALSE(SaveController::Instance()->CanSave());
    // Pausing and resuming must not write in this window; a save now would replace the stored 500
    // with the wallet that has not been restored yet.
    game.Run("pause");
    game.Run("resume");
    EXPECT_NE(StoredJson(data, "data").find(R"("Money":500.0)"), std::string::npos)
        << "the set-up scene's empty wallet was not saved";
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(GameController::Instance()->Money(), 500);
}

TEST(Startup, ADamagedStoreIsSetAsideAndTheGameSavesAgain) {
    // The cases differ in what is left of the file: all but a page in the middle (page 4 of 9, as
    // the division rounds down), the first half of its bytes, or all but the first page. The
    // lambdas capture nothing, so they convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    } cases[] = {
        {"a page overwritten",
         [](const fs::path& p) { testsupport::OverwritePage(p, testsupport::PageCount(p) / 2); }},
        {"cut off", [](const fs::path& p) { testsupport::TruncateFile(p, fs::file_size(p) / 2); }},
        {"not a database", [](const fs::path& p) { testsupport::OverwritePage(p, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data;
        PlayTwoSaves(data);
        // Done before the damage, so that the saves are in the very file that gets damaged and not
        // still waiting beside it.
        testsupport::CheckpointStore(StorePath(data));
        c.damage(StorePath(data));

        platform::LogCapture log;
        double money = -1;
        {
            testsupport::TestGame game(data.Path());
            ASSERT_TRUE(game.RunUntilSettled());
            money = GameController::Instance()->Money();
            // What survives depends on where the damage fell: the last save gives 300, the backup
            // 100 and a fresh start 0. The amount is remembered outside the scope, so the restart
            // is checked against it, for example 300 + 7 = 307.
            EXPECT_TRUE(money == 300 || money == 100 || money == 0) << money;
            EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Your save file was damaged"));
            bool keptAside = false;
            for (const auto& entry : fs::directory_iterator(data.Path())) {
                // rfind with position 0 matches only at the start of the name, and |= keeps an
                // earlier hit while the other files are visited.
                keptAside |= entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0;
            }
            EXPECT_TRUE(keptAside);
            GameController::Instance()->AddMoney(7, false);
            EXPECT_EQ(game.Run("save"), R"({"saved":true})") << "saving works again";
        }
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilSettled());
        EXPECT_EQ(GameController::Instance()->Money(), money + 7);
    }
}

TEST(Startup, AStoreHeldByAnotherProcessIsNeverOverwrittenAndLoadsOnceFree) {
    testsupport::TempDir data;
    PlayTwoSaves(data);
    const std::string saved = StoredJson(data, "data");
    // The lock is taken only after the saves are made and the document is read, since both need
    // the store.
    testsupport::StoreLockHolder holder(StorePath(data),
                                        testsupport::StoreLockHolder::Lock::Exclusive);
    ASSERT_TRUE(holder.Holding());
    platform::LogCapture log;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(NoticeTerm(), "SaveNotice/StoreLocked");
    EXPECT_TRUE(SaveController::Instance()->WaitsForTheStore());
    // This coin belongs to a game that never saw the real save. It is given up when the store is
    // free again, which is why 300 and not 301 is expected at the end.
    GameController::Instance()->AddMoney(1, false);
    EXPECT_NE(game.Run("save").find("error"), std::string::npos);
    // Long enough for the automatic save to come due while the lock is still held.
    game.Seconds(31);

    // Released first, because StoredJson has to open the store itself.
    holder.Release();
    EXPECT_EQ(StoredJson(data, "data"), saved) << "nothing was written over the saved game";
    game.Run("save");  // the store reads again: the game reloads from it
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(GameController::Instance()->Money(), 300);
    EXPECT_EQ(game.Run("save"), R"({"saved":true})");
}

TEST(Startup, AStoreThatCannotBeWrittenKeepsItsGameAndSavesOnceWritable) {
    testsupport::TempDir data;
    PlayTwoSaves(data);
    testsupport::CheckpointStore(StorePath(data));
    fs::permissions(StorePath(data),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root may write in spite of the permission bits, so its powers are put away for the test. The
    // optional lets them be given back in the middle of the test, and in_place builds the guard
    // without moving it.
    std::optional<testsupport::WithoutRootPowers> unprivileged(std::in_place);
    platform::LogCapture log;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(GameController::Instance()->Money(), 300) << "a read-only save is still the game";
    EXPECT_EQ(NoticeTerm(), "SaveNotice/StoreReadOnly");
    GameController::Instance()->AddMoney(50, false);
    EXPECT_NE(game.Run("save").find("error"), std::string::npos);

    // The powers return before the permissions are changed back, and the same running game then
    // saves: 300 + 50 = 350. Unlike after a lock, nothing is reloaded, since this game was read
    // from the store at its start.
    unprivileged.reset();
    fs::permissions(StorePath(data), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(game.Run("save"), R"({"saved":true})");
    EXPECT_NE(StoredJson(data, "data").find(R"("Money":350.0)"), std::string::npos);
}

}  // namespace
