/*
 * Takes saved games out of a running headless game and back in through its console, checking the
 * store beneath it as well as the answers. An export wraps the stored text in a JSON envelope with
 * a format, a version and a checksum. An import checks that envelope and shows both games side by
 * side; once the imported one is taken, it replaces the save, the game reloads, and the replaced
 * game stays behind as the newest backup. Refused files and paths have to name a reason and leave
 * the store as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "core/CryptoUtil.h"
#include "core/EventsController.h"
#include "core/SaveSlots.h"
#include "core/SceneEvent.h"
#include "economy/GameController.h"
#include "platform/store/SettingsStore.h"
#include "platform/time/Engine.h"
#include "services/SaveExportFile.h"
#include "support/StoreFixtures.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using Brimvale::EventsController;
using Brimvale::SceneEvent;
using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Project::SaveSlots;
using Brimvale::Services::SaveExportFile;
using Brimvale::Utils::CryptoUtil;
using nlohmann::ordered_json;

constexpr const char* kTakeImported = "CloudSaveCompareView/Panel/ImportedSave/Card/Button";
constexpr const char* kKeepMine = "CloudSaveCompareView/Panel/LocalSave/Card/Button";

ordered_json Ask(testsupport::TestGame& game, const std::string& command) {
    return ordered_json::parse(game.Run(command));
}

// Binary mode keeps the bytes as they are, which the comparisons of whole files need. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// "data", the backups and the quarantine as the store holds them now.
std::map<std::string, std::optional<std::string>> Slots(testsupport::TestGame& game) {
    // Reads straight from the settings store, past the game's controllers. A slot without a value
    // stays in the map as nullopt, so comparing two of these maps also notices a slot that was
    // filled or emptied.
    platform::SettingsStore& store = *game.engine().services().settings;
    std::map<std::string, std::optional<std::string>> slots;
    slots[SaveSlots::mainKey] = store.GetString(SaveSlots::mainKey);
    for (int n = 1; n <= SaveSlots::backupCount; ++n) {
        slots[SaveSlots::BackupKey(n)] = store.GetString(SaveSlots::BackupKey(n));
    }
    slots[SaveSlots::QuarantineKey(1)] = store.GetString(SaveSlots::QuarantineKey(1));
    return slots;
}

double SavedMoney(const std::string& storedText) {
    // The document is a list of keyed records, so the wallet's has to be searched for. Without it
    // the result is -1, which matches no balance the tests expect.
    const ordered_json document =
        ordered_json::parse(CryptoUtil::DeserializeFromBinary(storedText).value());
    for (const auto& entry : document["DataObjects"]) {
        if (entry["Key"] == "gameControllerData") {
            return entry["Value"]["Money"].get<double>();
        }
    }
    return -1;
}

// The wallet the moment the resort has restored, before a frame can earn anything.
struct WalletAfterRestore {
    // Empty until the event arrives, so a restore that never announced itself fails the
    // comparison.
    std::optional<double> money;
    std::optional<double> diamonds;
    void OnPostEverythingLoaded() {
        money = GameController::Instance()->Money();
        diamonds = GameController::Instance()->Diamonds();
    }
};

bool Contains(const ordered_json& answer, const std::string& part) {
    return answer.contains("error") &&
           answer["error"].get<std::string>().find(part) != std::string::npos;
}

class CloudSaveConsoleTest : public ::testing::Test {
protected:
    testsupport::TempDir files;
};

TEST_F(CloudSaveConsoleTest, AnExportImportedIntoANewDataDirectoryRestoresTheGameByteForByte) {
    const fs::path file = files.Path() / "resort.json";
    ordered_json exported;
    std::string exportedStore;
    {
        // This game and its directory end with the block; only the exported file, the answer and
        // the stored text go on to the second game.
        testsupport::TempDir data;
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        Ask(game, "money add 4321");
        Ask(game, "diamonds add 17");
        game.Seconds(2);
        exported = Ask(game, "save export " + file.string());
        ASSERT_EQ(exported["exported"], file.string()) << exported.dump();
        EXPECT_EQ(exported["money"], GameController::Instance()->Money());
        EXPECT_EQ(exported["resort"], 1);
        EXPECT_GT(exported["playTime"].get<double>(), 0.0);
        exportedStore = Slots(game)[SaveSlots::mainKey].value();
    }
    const ordered_json envelope = ordered_json::parse(ReadFile(file));
    EXPECT_EQ(envelope["format"], SaveExportFile::format);
    EXPECT_EQ(envelope["version"], SaveExportFile::version);
    EXPECT_TRUE(envelope["document"] == exportedStore)
        << "the file holds the save as it was written";

    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Seconds(1.5);  // the views have hidden themselves and the fade into the game is over
    const ordered_json compared = Ask(game, "save import " + file.string());
    ASSERT_FALSE(compared.contains("error")) << compared.dump();
    EXPECT_EQ(compared["mine"]["money"], 0.0);
    EXPECT_EQ(compared["mine"]["resort"], 1);
    for (const char* member : {"playTime", "money", "resort", "resortName", "savedAt"}) {
        EXPECT_EQ(compared["imported"][member], exported[member]) << member;
    }
    EXPECT_EQ(Ask(game, "views")["visible"], ordered_json::array({"CloudSaveCompareView"}));
    game.Seconds(0.5);
    // Read after the last frame before the press, since the game may earn while frames run; the
    // backup has to hold this very sum.
    const double moneyWhenTaken = GameController::Instance()->Money();

    WalletAfterRestore restored;
    // Registered before the press that starts the reload, or the event could pass unheard. The
    // registration holds the address of a local object, so it is taken back below before that
    // object goes.
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, &restored,
                                       &WalletAfterRestore::OnPostEverythingLoaded);
    EXPECT_EQ(Ask(game, std::string("press ") + kTakeImported),
              ordered_json({{"pressed", kTakeImported}}));
    // Read before another frame is run: the press itself has already written the import and moved
    // the played game to backup 1.
    auto slots = Slots(game);
    EXPECT_TRUE(slots[SaveSlots::mainKey] == exportedStore)
        << "the import is written byte for byte";
    EXPECT_EQ(SavedMoney(slots[SaveSlots::BackupKey(1)].value()), moneyWhenTaken)
        << "the game that was played is the newest backup";

    ASSERT_TRUE(game.RunUntilSettled());
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, &restored,
                                         &WalletAfterRestore::OnPostEverythingLoaded);
    // Compares with the wallet seen at the event, as the live one may have earned more by now.
    EXPECT_EQ(restored.money, exported["money"].get<double>());
    EXPECT_EQ(restored.diamonds, 17.0);
    EXPECT_EQ(Ask(game, "save status")["loadedFrom"], "the save");

    // Backup 1 is the second game as it was before the import. It never received diamonds, so 0
    // tells it from the import's 17.
    EXPECT_EQ(Ask(game, "save restore 1")["restored"], 1);
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(GameController::Instance()->Diamonds(), 0.0) << "restoring backup 1 undoes it";
}

// The diamonds tell the games apart: the file is written at 5, then 20 more make the running game
// 25. Turning the import down has to leave 25, and accepting it brings back 5.
TEST_F(CloudSaveConsoleTest, KeepingMineOrGoingBackDropsTheImportAndTheAcceptFlagTakesIt) {
    const fs::path file = files.Path() / "resort.json";
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Seconds(1.5);
    Ask(game, "diamonds add 5");
    ASSERT_EQ(Ask(game, "save export " + file.string())["exported"], file.string());
    Ask(game, "diamonds add 20");

    ASSERT_FALSE(Ask(game, "save import " + file.string()).contains("error"));
    game.Seconds(0.5);
    EXPECT_EQ(Ask(game, "back")["back"], true);
    game.Seconds(0.5);
    EXPECT_EQ(Ask(game, "views")["visible"], ordered_json::array());

    ASSERT_FALSE(Ask(game, "save import " + file.string()).contains("error"));
    // Snapshot after the import command but before the choice, so the comparison below shows that
    // keeping the own game writes nothing.
    const auto afterImport = Slots(game);
    game.Seconds(0.5);
    EXPECT_EQ(Ask(game, "locale de-DE")["locale"], "de-DE");
    game.Frames(1);
    const ordered_json german = Ask(game, "ui CloudSaveCompareView");
    for (const ordered_json& element : german["elements"]) {
        EXPECT_EQ(element["overflow"], false) << element.dump();
        if (element["id"] == std::string(kTakeImported)) {
            EXPECT_EQ(element["text"], "Importiertes nehmen");
        }
        if (element["id"] == "CloudSaveCompareView/Panel/LocalSave/Card/Lines/SavedAt") {
            EXPECT_EQ(element["text"].get<std::string>().find("Gespeichert am "), 0u)
                << element["text"];
            EXPECT_NE(element["text"].get<std::string>().find('.'), std::string::npos)
                << "the date follows the German culture";
        }
    }
    EXPECT_EQ(Ask(game, std::string("press ") + kKeepMine), ordered_json({{"pressed", kKeepMine}}));
    game.Seconds(0.5);
    EXPECT_EQ(Ask(game, "views")["visible"], ordered_json::array());
    EXPECT_TRUE(Slots(game) == afterImport);
    EXPECT_EQ(GameController::Instance()->Diamonds(), 25.0);
    EXPECT_TRUE(Contains(Ask(game, std::string("press ") + kTakeImported), "hidden"));

    // The flag takes the import at once, without a press in the comparison view.
    const ordered_json taken = Ask(game, "save import " + file.string() + " --accept");
    EXPECT_EQ(taken["accepted"], true) << taken.dump();
    ASSERT_TRUE(game.RunUntilSettled());
    EXPECT_EQ(GameController::Instance()->Diamonds(), 5.0);
}

// A valid export of the game's own save with its document edited, under a correct checksum.
std::string EditedExport(const std::string& storedText, const std::string& from,
                         const std::string& to) {
    // Edits the decoded document and encodes it again, so envelope and checksum are right and only
    // the content is wrong. Only the first match is replaced; if there is none, the check reports
    // it and replace then throws.
    std::string json = CryptoUtil::DeserializeFromBinary(storedText).value();
    const size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    json.replace(at, from.size(), to);
    return SaveExportFile::Compose(CryptoUtil::SerializeToBinary(json), "01/01/2027 00:00:00");
}

TEST_F(CloudSaveConsoleTest, ImportsThatDoNotReadAreRefusedWithTheirReasonAndChangeNothing) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    // Twice 250 makes the 500 that the edited export and the wallet check below look for.
    Ask(game, "money add 250");
    ASSERT_EQ(game.Run("save"), R"({"saved":true})");
    game.Run("money add 250");
    ASSERT_EQ(game.Run("save"), R"({"saved":true})");
    const std::string stored = Slots(game)[SaveSlots::mainKey].value();
    const std::string good = SaveExportFile::Compose(stored, "01/01/2027 00:00:00");
    std::string tampered = good;
    // Flips the lowest bit of one character of the document. The marker is 13 characters long, so
    // offset 20 lands on the eighth character of the text, and the file keeps its length.
    tampered[tampered.find("\"document\": \"") + 20] ^= 1;
    std::string newer = good;
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");

    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    // Ordered by how far the import gets: the JSON, the format, the version, the checksum, the
    // decoding and at last the records. A composed file has a matching checksum, so the last two
    // get past it and fail on their content.
    const Case cases[] = {
        {"broken", good.substr(0, good.size() / 2),
         "is not an exported saved game: it is not JSON"},
        {"foreign", R"({"title": "my notes", "items": [1, 2]})", "it names no \"format\""},
        {"other-game", R"({"format": "another-game", "version": 1, "document": ""})",
         "its format is \"another-game\""},
        {"newer", newer, "comes from a newer version of the game"},
        {"tampered", tampered, "does not match its checksum"},
        {"undecodable", SaveExportFile::Compose("not a saved game", "now"), "could not be decoded"},
        {"damaged-record", EditedExport(stored, R"("Money":500.0)", R"("Money":"plenty")"),
         "holds a record that cannot be read: gameControllerData.Money"},
    };
    const auto before = Slots(game);
    // Looks at the store, the views and the wallet after a refusal, so a change is pinned on the
    // file that caused it.
    auto expectNothingChanged = [&](const std::string& what) {
        EXPECT_TRUE(Slots(game) == before) << what;
        EXPECT_EQ(Ask(game, "views")["visible"], ordered_json::array()) << what;
        EXPECT_EQ(GameController::Instance()->Money(), 500.0) << what;
    };
    for (const Case& c : cases) {
        const fs::path file = files.Path() / (std::string(c.name) + ".json");
        WriteFile(file, c.content);
        const ordered_json answer = Ask(game, "save import " + file.string());
        EXPECT_TRUE(Contains(answer, c.reason)) << c.name << ": " << answer.dump();
        EXPECT_TRUE(Contains(answer, "nothing was changed")) << c.name;
        expectNothingChanged(c.name);
    }

    fs::create_directory(files.Path() / "folder");
    const fs::path locked = files.Path() / "locked.json";
    WriteFile(locked, good);
    fs::permissions(locked, fs::perms::none);
    const fs::path huge = files.Path() / "huge.json";
    WriteFile(huge, good);
    fs::resize_file(huge, SaveExportFile::largestFile + 1);  // sparse: no disk is used
    // The device file has no end, so it has to be turned down by its type before anything tries to
    // read it whole.
    const struct {
        fs::path path;
        const char* reason;
    } paths[] = {{files.Path() / "missing.json", "there is no file"},
                 {files.Path() / "folder", "is a folder, not a file"},
                 {"/dev/zero", "is not a regular file"},
                 {huge, "is too large to be a saved game"},
                 {locked, "Permission denied"}};
    for (const auto& c : paths) {
        // Root can read a file whatever its permissions say, so the locked case gives up that
        // power. It does so for the one command and has it back before the checks run.
        std::optional<testsupport::WithoutRootPowers> unprivileged;
        if (c.path == locked) {
            unprivileged.emplace();
        }
        const ordered_json answer = Ask(game, "save import " + c.path.string());
        unprivileged.reset();
        EXPECT_TRUE(Contains(answer, c.reason)) << c.path << ": " << answer.dump();
        expectNothingChanged(c.path.string());
    }
    EXPECT_TRUE(Contains(Ask(game, "save import"), "usage: save"));
    EXPECT_TRUE(Contains(Ask(game, "save import a.json --now"), "usage: save"));
}

TEST_F(CloudSaveConsoleTest, AnExportNeverWritesTheStoreAndSaysWhyItCannotWrite) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_EQ(game.Run("save"), R"({"saved":true})");
    const fs::path store = game.engine().services().settings->Path();
    // The folder has to exist: otherwise the two paths through it could be refused for a missing
    // folder, and not for pointing at the save.
    fs::create_directories(data.Path() / "save");
    const auto before = Slots(game);
    // The slots compare values, this the bytes of the store file itself, so a write that left the
    // values alone shows too.
    const std::string storeBytes = ReadFile(store);

    // The -wal file is SQLite's write-ahead log and belongs to the store as much as the database
    // does. The path with .. names the same file in another spelling, so comparing path texts
    // alone would miss it.
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {{store, "is the game's own save"},
                 {store.string() + "-wal", "is the game's own save"},
                 {data.Path() / "save" / "data.json", "is the game's own save"},
                 {data.Path() / "save" / ".." / "settings.db", "is the game's own save"},
                 {files.Path(), "is a folder, not a file"},
                 {files.Path() / "no-such-folder" / "a.json", "there is no folder"},
                 {"/dev/null", "is not a regular file"}};
    for (const auto& c : cases) {
        const ordered_json answer = Ask(game, "save export " + c.path.string());
        EXPECT_TRUE(Contains(answer, c.reason)) << c.path << ": " << answer.dump();
        EXPECT_TRUE(Contains(answer, "nothing was exported")) << c.path;
    }
    EXPECT_TRUE(Slots(game) == before);
    EXPECT_TRUE(ReadFile(store) == storeBytes);
    // Nothing exists at this path, so the refusal went by the path and not by finding a file
    // there.
    EXPECT_FALSE(fs::exists(data.Path() / "save" / "data.json"));
}

}  // namespace
