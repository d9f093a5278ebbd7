#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "core/CryptoUtil.h"
#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveControllerEvent.h"
#include "platform/codec/Aes.h"
#include "platform/codec/Base64.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::Project::FileDataObject;
using Brimvale::Controllers::Project::SaveController;
using Brimvale::Controllers::Project::SaveControllerEvent;
using Brimvale::Utils::CryptoUtil;
using nlohmann::ordered_json;

struct SaveCounter {
    int saved = 0;
    int prepared = 0;
    int loaded = 0;
    void OnSaved() { ++saved; }
    void OnPrepared() { ++prepared; }
    void OnLoaded() { ++loaded; }
};

class SaveControllerTest : public ::testing::Test {
protected:
    SaveControllerTest() {
        EventsController::Reset();
        EventsController::RegisterListener(SaveControllerEvent::GameDataSaved, &counter,
                                           &SaveCounter::OnSaved);
        EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, &counter,
                                           &SaveCounter::OnPrepared);
        EventsController::RegisterListener(SaveControllerEvent::GameDataLoaded, &counter,
                                           &SaveCounter::OnLoaded);
        platform::ContentLibrary content(BRIMVALE_CONTENT_DIR);
        build = platform::BuildSettings::Load(content);
    }
    ~SaveControllerTest() override { EventsController::Reset(); }

    // A save controller on a fresh engine over the shared data directory, started like the game
    // does.
    struct Session {
        testsupport::TestEngine world;
        platform::SettingsStore store;
        SaveController* save = nullptr;
        Session(const SaveControllerTest& test, bool useSettingsStore = true)
            : store(test.data.Path() / "settings.db") {
            world.engine().services().settings = &store;
            world.engine().services().build = &test.build;
            world.engine().services().persistentDataPath = test.data.String();
            platform::GameObject& object = world.Create("save");
            object.SetActive(false);
            save = &object.AddComponent<SaveController>();
            if (!useSettingsStore) {
                nlohmann::json fields = {{"useSettingsStore", false}};
                platform::FieldReader reader(fields, "test");
                save->Configure(reader);
            }
            object.SetActive(true);
            world.Frame();  // Start reads the save
            save->SetCanSave(true);
        }
    };

    testsupport::TempDir data;
    platform::BuildSettings build;
    SaveCounter counter;
};

TEST_F(SaveControllerTest, EntriesAreReplacedInPlaceAndReadAsFreshCopies) {
    Session session(*this);
    SaveController& save = *session.save;
    save.SetData("a", 1);
    save.SetData("b", "text");
    save.SetData("a", ordered_json{{"x", 2}});
    ASSERT_EQ(save.CurrentData()->DataObjects.size(), 2u);
    EXPECT_EQ(save.CurrentData()->DataObjects[0].Key, "a");
    ordered_json value;
    ASSERT_TRUE(save.TryGetData("a", value));
    value["x"] = 99;
    ASSERT_TRUE(save.TryGetData("a", value));
    EXPECT_EQ(value["x"], 2);
    save.SetData("empty", ordered_json());
    EXPECT_FALSE(save.TryGetData("empty", value));
    EXPECT_FALSE(save.TryGetData("missing", value));
}

TEST_F(SaveControllerTest, ASaveBeforeSavingIsAllowedIsDropped) {
    Session session(*this);
    session.save->SetCanSave(false);
    session.save->ForceSave();
    EXPECT_EQ(counter.saved, 0);
    EXPECT_EQ(counter.prepared, 0);
    EXPECT_FALSE(session.store.HasKey("data"));
}

TEST_F(SaveControllerTest, SaveLoadSaveWritesTheSameBytes) {
    std::string first;
    {
        Session session(*this);
        session.save->SetData("numbers", ordered_json{{"third", 1.0 / 3.0},
                                                      {"big", 1e300},
                                                      {"tenth", 0.1f},
                                                      {"count", 7},
                                                      {"name", "Hölle Ünterwelt"}});
        session.save->SetData("playtimeDay", 3);
        session.save->ForceSave();
        first = session.store.GetString("data").value();
        EXPECT_EQ(session.store.GetInt("isAES"), 1);
    }
    Session session(*this);
    ordered_json numbers;
    ASSERT_TRUE(session.save->TryGetData("numbers", numbers));
    EXPECT_EQ(numbers["third"].get<double>(), 1.0 / 3.0);
    EXPECT_EQ(numbers["tenth"].get<float>(), 0.1f);
    EXPECT_EQ(numbers["name"], "Hölle Ünterwelt");
    session.save->ForceSave();
    EXPECT_EQ(session.store.GetString("data").value(), first);
    const std::string json = CryptoUtil::DeserializeFromBinary(first).value();
    EXPECT_EQ(
        json.rfind(
            "{\"FileName\":\"data\",\"DataObjects\":[{\"Key\":\"numbers\",\"Value\":{\"third\"", 0),
        0u)
        << json;
}

TEST_F(SaveControllerTest, TheWrongFormatFlagFallsBackToTheOtherDecoder) {
    {
        Session session(*this);
        session.save->SetData("k", 5);
        session.save->ForceSave();
        session.store.DeleteKey("isAES");  // settings wiped, document kept
        session.store.Flush();
    }
    Session session(*this);
    ordered_json value;
    EXPECT_TRUE(session.save->TryGetData("k", value));
    EXPECT_EQ(value, 5);
}

TEST_F(SaveControllerTest, ALegacyDocumentEncryptedWithTheBuildKeyIsRead) {
    const std::string json =
        R"({"FileName":"data","DataObjects":[{"Key":"gameControllerData","Value":{"Money":42.5}}]})";
    const auto key = platform::codec::Base64Decode(build.Get("legacySaveKey")).value();
    const auto iv = platform::codec::Base64Decode(build.Get("legacySaveIV")).value();
    std::string plain = "\xEF\xBB\xBF" + json;  // earlier versions wrote a byte-order mark
    const auto cipher =
        platform::codec::AesCbcEncrypt(
            std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), key, iv)
            .value();
    {
        platform::SettingsStore store(data.Path() / "settings.db");
        store.SetString("data", platform::codec::Base64Encode(cipher));
        ASSERT_TRUE(store.Flush());
    }
    Session session(*this);
    ordered_json record;
    ASSERT_TRUE(session.save->TryGetData("gameControllerData", record));
    EXPECT_EQ(record["Money"], 42.5);
    session.save->ForceSave();
    EXPECT_EQ(session.store.GetInt("isAES"), 1) << "the next save writes the current format";
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(*session.store.GetString("data")).value(), json);
}

TEST_F(SaveControllerTest, ForceReplaceWritesTheGivenDocumentWithoutAskingControllers) {
    Session session(*this);
    auto document = FileDataObject::FromJsonText(
        R"({"FileName":"data","DataObjects":[{"Key":"x","Value":1}]})", nullptr);
    ASSERT_TRUE(document);
    session.save->ForceReplaceCurrentData(std::move(*document));
    EXPECT_EQ(counter.prepared, 0);
    EXPECT_EQ(counter.saved, 1);
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(*session.store.GetString("data")).value(),
              R"({"FileName":"data","DataObjects":[{"Key":"x","Value":1}]})");
}

TEST_F(SaveControllerTest, SavesComeEveryThirtyGameSecondsAndOnPause) {
    Session session(*this);
    session.world.Frames(29 * 30);
    EXPECT_EQ(counter.saved, 0);
    session.world.Frames(2 * 30);
    EXPECT_EQ(counter.saved, 1);
    session.world.engine().SetTimeScale(0);
    session.world.Frames(60 * 30);
    EXPECT_EQ(counter.saved, 1) << "no game time, no automatic save";
    session.world.engine().SetApplicationPaused(true);
    EXPECT_EQ(counter.saved, 2);
    session.world.engine().SetApplicationPaused(false);
    EXPECT_EQ(counter.saved, 2) << "nothing happens on resume";
}

TEST_F(SaveControllerTest, TheFileVariantWritesTheSaveDirectoryAndTheFlag) {
    {
        Session session(*this, false);
        session.save->SetData("k", "file");
        session.save->ForceSave();
        EXPECT_TRUE(std::filesystem::exists(data.Path() / "save" / "data.json"));
        EXPECT_FALSE(session.store.HasKey("data"));
        EXPECT_EQ(session.store.GetInt("isAES"), 1);
    }
    Session session(*this, false);
    ordered_json value;
    ASSERT_TRUE(session.save->TryGetData("k", value));
    EXPECT_EQ(value, "file");
    session.save->DeleteSavedData();
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "save"));
    EXPECT_FALSE(session.store.HasKey("isAES"));
}

TEST_F(SaveControllerTest, AnUndecodableDocumentWithNoBackupStartsANewGameAndIsKept) {
    {
        platform::SettingsStore store(data.Path() / "settings.db");
        store.SetString("data", CryptoUtil::SerializeToBinary("{not json"));
        store.SetInt("isAES", 1);
        ASSERT_TRUE(store.Flush());
    }
    platform::LogCapture log;
    Session session(*this);
    EXPECT_EQ(counter.loaded, 1);
    EXPECT_FALSE(session.save->CurrentData().has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "could not be decoded"));
    session.save->ForceSave();
    EXPECT_EQ(
        CryptoUtil::DeserializeFromBinary(*session.store.GetString("data.quarantine")).value(),
        "{not json");
}

TEST(CryptoUtil, EncodingVectors) {
    EXPECT_EQ(CryptoUtil::SerializeToBinary(""), "AA==");
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary("AA=="), "");

    const std::string text200(200, 'x');
    const auto bytes =
        platform::codec::Base64Decode(CryptoUtil::SerializeToBinary(text200)).value();
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(bytes[0], 0xC8);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(CryptoUtil::SerializeToBinary(text200)), text200);

    const std::string accented = "{\"name\":\"Señor Übel – ☠\"}";
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(CryptoUtil::SerializeToBinary(accented)), accented);

    std::string error;
    EXPECT_FALSE(CryptoUtil::DeserializeFromBinary("!!!", &error));
    EXPECT_FALSE(CryptoUtil::DeserializeFromBinary(platform::codec::Base64Encode(std::string("\x05"
                                                                                             "ab")),
                                                   &error));
    EXPECT_NE(error.find("shorter"), std::string::npos);
}

TEST(CryptoUtil, ACurrentFormatTextFailsTheLegacyDecoder) {
    const std::string key = platform::codec::Base64Encode(std::string(32, 'k'));
    const std::string iv = platform::codec::Base64Encode(std::string(16, 'i'));
    for (const char* json : {"", "{}", R"({"FileName":"data","DataObjects":[]})"}) {
        EXPECT_FALSE(CryptoUtil::Decrypt(CryptoUtil::SerializeToBinary(json), key, iv)) << json;
    }
    EXPECT_FALSE(CryptoUtil::Decrypt("AAAA", "short", iv)) << "a malformed key setting is refused";
}

}  // namespace
