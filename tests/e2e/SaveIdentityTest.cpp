/*
 * Checks that loading a game changes nothing in it: a run played by the bot is saved, loaded by a
 * second game and saved again, and the two stored documents are compared as text. The first game
 * is gone before its document is read and before the second one starts on the same directory. The
 * second save comes from a listener during the load, and clock entries that must differ are
 * adjusted before the comparison.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/CryptoUtil.h"
#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SceneEvent.h"
#include "core/TimeController.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::EventsController;
using Brimvale::SceneEvent;
using Brimvale::Controllers::Project::SaveController;
using Brimvale::Controllers::Project::TimeController;
using Brimvale::Utils::CryptoUtil;
using nlohmann::ordered_json;

std::string StoredJson(const testsupport::TempDir& data) {
    platform::SettingsStore store(data.Path() / "settings.db");
    return CryptoUtil::DeserializeFromBinary(store.GetString("data").value_or("")).value_or("");
}

// Saves the moment every record has been restored, before any frame can change the game.
struct SaveRightAfterTheRestore {
    void OnPostEverythingLoaded() {
        // Set before the save, the flag lets only the first raise through, and the test reads it
        // to know that the listener ran.
        if (!saved) {
            saved = true;
            SaveController::Instance()->ForceSave();
        }
    }
    bool saved = false;
};

TEST(SaveIdentity, ABotRunSavedLoadedAndSavedAgainWritesTheSameDocument) {
    testsupport::TempDir data;
    {
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Run("tutorial complete all");
        ASSERT_EQ(game.Run("bot greedy 300").find("error"), std::string::npos);
        ASSERT_EQ(game.Run("save"), R"({"saved":true})");
    }
    const std::string first = StoredJson(data);

    testsupport::TestGame game(data.Path());
    SaveRightAfterTheRestore witness;
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, &witness,
                                       &SaveRightAfterTheRestore::OnPostEverythingLoaded);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(witness.saved);
    // ordered_json keeps the keys in stored order; a sorting json type would make the dump differ
    // from the text.
    ordered_json second = ordered_json::parse(StoredJson(data));

    // The session clock writes when, and in which run of the day, the game saved; this run
    // counts one more. Everything else must come back byte for byte.
    const ordered_json original = ordered_json::parse(first);
    for (auto& entry : second["DataObjects"]) {
        const std::string key = entry["Key"];
        if (key == TimeController::currentDaySessionCountKey) {
            // If the first run stored 1, this one stores 2, and 2 - 1 matches again.
            entry["Value"] = entry["Value"].get<int>() - 1;
        }
        if (key == TimeController::savedGameDateTimeKey ||
            key == TimeController::savedDeviceElapsedTimeKey) {
            for (const auto& before : original["DataObjects"]) {
                if (before["Key"] == key) {
                    entry["Value"] = before["Value"];
                }
            }
        }
    }
    EXPECT_EQ(second.dump(), first);
    // Guards against two documents that agree only because both are nearly empty.
    EXPECT_GT(first.size(), 1000u) << "the bot's resort is in the document";
}

}  // namespace
