/*
 * Runs the save controller in a small test engine against a temporary directory and inspects both
 * what the game gets back and what was stored. A second session on the same directory plays the
 * part of the next launch, so many tests end one session or store in a block before opening
 * another. Event counters show whether a save, its preparation or a load took place. The fallback
 * tests first build a chain of saves and backups, damage stored copies through a separate settings
 * store, and then follow how loading, reading a record and the next frame together choose a
 * replacement. Later tests cover the text encoding and the record reader on their own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/CryptoUtil.h"
#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SaveSlots.h"
#include "platform/codec/Aes.h"
#include "platform/codec/Base64.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "support/StoreFixtures.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

using Brimvale::EventsController;
using Brimvale::Controllers::Project::FileDataObject;
using Brimvale::Controllers::Project::SaveController;
using Brimvale::Controllers::Project::SaveControllerEvent;
using Brimvale::Utils::CryptoUtil;
using nlohmann::ordered_json;

// A record with a field of every kind the reader knows.
struct ProbeRecord {
    int32_t Count = 0;
    double Amount = 0;
    float Ratio = 0;
    bool Flag = false;
    std::string Name;
    std::vector<int32_t> Levels;
};
// The fields are written in the order listed here, which the exact JSON text expected after a
// restore with defaults relies on. Reordering or adding a field changes that text.
BRIMVALE_SAVE_RECORD(ProbeRecord, Count, Amount, Ratio, Flag, Name, Levels)

ProbeRecord Probe(int32_t count) {
    ProbeRecord record;
    record.Count = count;
    // The fixed name is a marker: when a test damages Count, finding "kept" again shows that the
    // other fields of the record survived.
    record.Name = "kept";
    return record;
}

// Counts the controller's three events. A refused save must leave both saved and prepared alone,
// while a direct replacement raises saved without prepared.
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
        // Listeners are registered before a session exists, because the load event is raised in
        // the session's first frame and would otherwise be missed.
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
    // The registered listeners hold the address of counter. The destructor body runs before the
    // members are destroyed, so they are dropped while counter still exists.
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
            // The object is inactive while the component is added, so its fields can be configured
            // before activation lets it start. The choice of storage has to be in place before the
            // load, which happens in the first frame.
            object.SetActive(false);
            save = &object.AddComponent<SaveController>();
            if (!useSettingsStore) {
                nlohmann::json fields = {{"useSettingsStore", false}};
                platform::FieldReader reader(fields, "test");
                save->Configure(reader);
            }
            object.SetActive(true);
            world.Frame();  // Start reads the save
            // Saving is allowed only after the load frame. Without this call the ForceSave calls
            // in the tests would be dropped.
            save->SetCanSave(true);
        }
    };

    // Shared by the sessions of one test, which is how a later session finds what an earlier one
    // stored. It is declared first, so it is the last of these members to be destroyed.
    testsupport::TempDir data;
    platform::BuildSettings build;
    SaveCounter counter;
};

TEST_F(SaveControllerTest, EntriesAreReplacedInPlaceAndReadAsFreshCopies) {
    Session session(*this);
    SaveController& save = *session.save;
    save.SetData("a", 1);
    save.SetData("b", "text");
    // Setting an existing key again, even with a value of another type, keeps its position: two
    // entries remain after three calls, and "a" is still at index 0. A stable order is also what
    // keeps repeated saves identical.
    save.SetData("a", ordered_json{{"x", 2}});
    ASSERT_EQ(save.CurrentData()->DataObjects.size(), 2u);
    EXPECT_EQ(save.CurrentData()->DataObjects[0].Key, "a");
    ordered_json value;
    ASSERT_TRUE(save.TryGetData("a", value));
    // Changes the caller's copy only. The second read must still find 2, so editing a value has no
    // effect on the save until it is handed back through SetData.
    value["x"] = 99;
    ASSERT_TRUE(save.TryGetData("a", value));
    EXPECT_EQ(value["x"], 2);
    // A default-constructed JSON value is null. An entry holding null reads like a key that was
    // never set, so callers need one check for both.
    save.SetData("empty", ordered_json());
    EXPECT_FALSE(save.TryGetData("empty", value));
    EXPECT_FALSE(save.TryGetData("missing", value));
}

TEST_F(SaveControllerTest, ASaveBeforeSavingIsAllowedIsDropped) {
    Session session(*this);
    session.save->SetCanSave(false);
    session.save->ForceSave();
    // The refusal comes before the preparation event, so controllers aren't asked for data that
    // would then be thrown away.
    EXPECT_EQ(counter.saved, 0);
    EXPECT_EQ(counter.prepared, 0);
    EXPECT_FALSE(session.store.HasKey("data"));
}

TEST_F(SaveControllerTest, SaveLoadSaveWritesTheSameBytes) {
    std::string first;
    {
        Session session(*this);
        // These values are the ones likely to change in a round trip: a fraction without a finite
        // binary form, a very large number, a float widened to double, and text outside ASCII. One
        // lost digit or a reordered key would change the stored bytes.
        session.save->SetData("numbers", ordered_json{{"third", 1.0 / 3.0},
                                                      {"big", 1e300},
                                                      {"tenth", 0.1f},
                                                      {"count", 7},
                                                      {"name", "Hölle Ünterwelt"}});
        session.save->SetData("playtimeDay", 3);
        session.save->ForceSave();
        // Taken from the store before the session ends, to be compared with what the second
        // session writes after loading it.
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
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the order of the outer fields and of the first entry.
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
        // Only the flag goes, so the stored text is still in the current format while nothing says
        // so. The next load has to find the right decoder by trying, which makes the flag a hint
        // and not a condition for reading.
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
    // The key and the initialisation vector are kept as Base64 text in the build settings and have
    // to be turned into raw bytes before AES can use them.
    const auto key = platform::codec::Base64Decode(build.Get("legacySaveKey")).value();
    const auto iv = platform::codec::Base64Decode(build.Get("legacySaveIV")).value();
    // The mark puts three bytes before the opening brace. Loading has to drop them, and the text
    // compared at the end of the test shows that they don't return with the next save.
    std::string plain = "\xEF\xBB\xBF" + json;  // earlier versions wrote a byte-order mark
    const auto cipher =
        platform::codec::AesCbcEncrypt(
            std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), key, iv)
            .value();
    {
        // The document is planted without an isAES entry. The block closes this store before the
        // session opens the same database.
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
    // The document goes straight to storage. If controllers were asked to prepare, they could
    // write their own current values over the replacement, so the prepared count has to stay at 0
    // while one save is counted.
    session.save->ForceReplaceCurrentData(std::move(*document));
    EXPECT_EQ(counter.prepared, 0);
    EXPECT_EQ(counter.saved, 1);
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(*session.store.GetString("data")).value(),
              R"({"FileName":"data","DataObjects":[{"Key":"x","Value":1}]})");
}

TEST_F(SaveControllerTest, SavesComeEveryThirtyGameSecondsAndOnPause) {
    Session session(*this);
    // At 30 frames a second this is 870 frames, or 29 s, just short of the interval. The next 60
    // frames carry the clock to about 31 s, past one save and far from a second.
    session.world.Frames(29 * 30);
    EXPECT_EQ(counter.saved, 0);
    session.world.Frames(2 * 30);
    EXPECT_EQ(counter.saved, 1);
    // With the time scale at 0, a further 1800 frames add no game time. The pause that follows
    // still saves at once, so it doesn't depend on the interval timer.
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
        // The document lives in a file in this variant, but the format flag still goes to the
        // settings store. Deleting the save therefore has to clean up two places, as the end of
        // the test checks.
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
        // The text is encoded correctly but isn't valid JSON, so it gets through the decoder and
        // fails at the parser.
        store.SetString("data", CryptoUtil::SerializeToBinary("{not json"));
        store.SetInt("isAES", 1);
        ASSERT_TRUE(store.Flush());
    }
    // Created before the session because the message is logged during the load in the session's
    // first frame.
    platform::LogCapture log;
    Session session(*this);
    // The load event is raised even though nothing could be read, so listeners waiting for it can
    // go on with a new game.
    EXPECT_EQ(counter.loaded, 1);
    EXPECT_FALSE(session.save->CurrentData().has_value());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "could not be decoded"));
    // The quarantine has to survive a later save, since it holds the last copy of the unreadable
    // text.
    session.save->ForceSave();
    EXPECT_EQ(
        CryptoUtil::DeserializeFromBinary(*session.store.GetString("data.quarantine")).value(),
        "{not json");
}

TEST(CryptoUtil, EncodingVectors) {
    // The encoding puts the length in front of the text. An empty text is a single zero byte,
    // which is "AA==" in Base64.
    EXPECT_EQ(CryptoUtil::SerializeToBinary(""), "AA==");
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary("AA=="), "");

    // A length over 127 needs a second byte. For 200, the low seven bits are 0x48, and with the
    // continuation bit set they become 0xC8; the remaining 1 follows as 0x01. Two length bytes and
    // 200 characters make the 202 bytes expected.
    const std::string text200(200, 'x');
    const auto bytes =
        platform::codec::Base64Decode(CryptoUtil::SerializeToBinary(text200)).value();
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(bytes[0], 0xC8);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(CryptoUtil::SerializeToBinary(text200)), text200);

    // These characters take several bytes each in UTF-8, so the text has more bytes than
    // characters. A length counted in characters would cut it short.
    const std::string accented = "{\"name\":\"Señor Übel – ☠\"}";
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(CryptoUtil::SerializeToBinary(accented)), accented);

    std::string error;
    // An exclamation mark isn't part of the Base64 alphabet, so this input fails before a length
    // is read.
    EXPECT_FALSE(CryptoUtil::DeserializeFromBinary("!!!", &error));
    // The length byte promises five bytes and two follow. The literal is split because a and b are
    // hexadecimal digits and would otherwise be taken into the \x escape.
    EXPECT_FALSE(CryptoUtil::DeserializeFromBinary(platform::codec::Base64Encode(std::string("\x05"
                                                                                             "ab")),
                                                   &error));
    EXPECT_NE(error.find("shorter"), std::string::npos);
}

TEST(CryptoUtil, ACurrentFormatTextFailsTheLegacyDecoder) {
    // The key has 32 bytes and the vector 16, both valid for AES, so a refusal in the loop is due
    // to the text and not to the settings.
    const std::string key = platform::codec::Base64Encode(std::string(32, 'k'));
    const std::string iv = platform::codec::Base64Encode(std::string(16, 'i'));
    // Falling back between decoders works only if one format can't pass for the other. With the
    // length byte in front these texts have 1, 3 and 37 bytes, none of them a whole number of
    // 16-byte AES blocks.
    for (const char* json : {"", "{}", R"({"FileName":"data","DataObjects":[]})"}) {
        EXPECT_FALSE(CryptoUtil::Decrypt(CryptoUtil::SerializeToBinary(json), key, iv)) << json;
    }
    EXPECT_FALSE(CryptoUtil::Decrypt("AAAA", "short", iv)) << "a malformed key setting is refused";
}

TEST(SaveRecordReader, AFieldReadsOnlyWhenItHasTheKindOfItsField) {
    struct Case {
        const char* json;
        // Holds the start of the expected message, with the path to the damaged field. Absent
        // fields and unknown fields aren't damage, so old and new saves can both be read.
        // 3000000000 is whole but above the 32-bit maximum of 2147483647, and 1e300 is finite as a
        // double but not as a float.
        const char* damage;  // empty: the record reads
    } cases[] = {
        {R"({"Count":3,"Amount":1.5,"Ratio":0.5,"Flag":true,"Name":"x","Levels":[1,2]})", ""},
        {R"({})", ""},
        {R"({"Unknown":5})", ""},
        {R"({"Count":"lots"})", "probe.Count: a whole number was expected, not \"lots\""},
        {R"({"Count":1.5})", "probe.Count: a whole number was expected"},
        {R"({"Count":3000000000})", "probe.Count: a whole number in range was expected"},
        {R"({"Amount":null})", "probe.Amount: a number was expected, not null"},
        {R"({"Amount":"1"})", "probe.Amount: a number was expected"},
        {R"({"Ratio":1e300})", "probe.Ratio: a finite number was expected"},
        {R"({"Flag":1})", "probe.Flag: true or false was expected"},
        {R"({"Name":5})", "probe.Name: a text was expected"},
        {R"({"Levels":[1,"x"]})", "probe.Levels[1]: a whole number was expected"},
        {R"([1,2])", "probe: a record was expected"},
    };
    for (const Case& c : cases) {
        std::string damage;
        const bool readable =
            Brimvale::IsReadableRecord<ProbeRecord>(ordered_json::parse(c.json), "probe", &damage);
        EXPECT_EQ(readable, std::string(c.damage).empty()) << c.json;
        // Matches the start of the message only, so a row can leave out the part that quotes the
        // value. An empty expectation matches everything, which leaves the readable rows to the
        // check above.
        EXPECT_EQ(damage.rfind(c.damage, 0), 0u) << c.json << " -> " << damage;
    }
    ProbeRecord read;
    // Fields that are absent from the JSON are no obstacle to the conversion. The direct
    // conversion below throws on a wrong kind, where IsReadableRecord returns false and describes
    // the damage.
    ordered_json::parse(R"({"Count":3,"Levels":[4]})").get_to(read);
    EXPECT_EQ(read.Count, 3);
    EXPECT_EQ(read.Levels, std::vector<int32_t>{4});
    EXPECT_THROW(ordered_json::parse(R"({"Count":"x"})").get<ProbeRecord>(),
                 ordered_json::exception);
}

// Three saves of the probe record: "data" holds Count 3, backup 1 Count 2, backup 2 Count 1.
class SaveFallbackTest : public SaveControllerTest {
protected:
    void SaveThree(bool useSettingsStore = true) {
        Session session(*this, useSettingsStore);
        // Each save moves the previous document down one place. Count 1 is first the save, then
        // backup 1 and finally backup 2 once Count 3 has been written.
        for (int32_t count = 1; count <= 3; ++count) {
            Brimvale::SetRecord(*session.save, "probe", Probe(count));
            session.save->ForceSave();
        }
    }
    // Returns -1 for a record that is missing or doesn't read, a value the tests don't store. The
    // call isn't a plain query: when it meets a damaged record, the controller schedules a reload
    // for the next frame.
    static int32_t ProbeCount(SaveController& save) {
        ProbeRecord record;
        return Brimvale::TryGetRecord(save, "probe", record) ? record.Count : -1;
    }
    // Opens its own store on the database, so it sees what was written there and not what a
    // session holds in memory. A missing key reads as an empty text.
    std::string StoredText(const char* key) {
        platform::SettingsStore store(data.Path() / "settings.db");
        return store.GetString(key).value_or("");
    }
    // The probe text is inserted as it stands and the whole is encoded properly, which produces a
    // document that loads well but holds a record of the wrong kind.
    static std::string Document(const char* probe) {
        return CryptoUtil::SerializeToBinary(
            std::string(R"({"FileName":"data","DataObjects":[{"Key":"probe","Value":)") + probe +
            "}]}");
    }
};

TEST_F(SaveFallbackTest, AnUnreadableSaveRestoresTheNewestReadableBackupAndKeepsItAside) {
    const std::string damagedRecord = Document(R"({"Count":"lots","Name":"kept"})");
    struct Case {
        const char* name;
        void (*spoil)(platform::SettingsStore&, const std::string& damagedRecord);
        // Whether the stored value should end up in quarantine. A missing or empty value leaves
        // nothing to keep.
        bool keptAside;
    } cases[] = {
        {"missing", [](platform::SettingsStore& s, const std::string&) { s.DeleteKey("data"); },
         false},
        {"empty", [](platform::SettingsStore& s, const std::string&) { s.SetString("data", ""); },
         false},
        {"not a text", [](platform::SettingsStore& s, const std::string&) { s.SetInt("data", 42); },
         true},
        {"not a document",
         [](platform::SettingsStore& s, const std::string&) { s.SetString("data", "garbage"); },
         true},
        {"a record that does not read",
         [](platform::SettingsStore& s, const std::string& text) { s.SetString("data", text); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory, because backups or a quarantine left by the
        // case before would satisfy the checks below.
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        SaveThree();
        {
            platform::SettingsStore store(data.Path() / "settings.db");
            c.spoil(store, damagedRecord);
            ASSERT_TRUE(store.Flush());
        }
        platform::LogCapture log;
        Session session(*this);
        SaveController& save = *session.save;
        // The damage comes to light in two ways. Text that can't be decoded is replaced during the
        // load, but a record with a wrong field passes it, and the load still reports the save as
        // its source until the record is read.
        if (save.LoadedFrom() == "the save") {
            // Only reading the record shows the damage; the game then reloads.
            EXPECT_EQ(ProbeCount(save), -1);
            EXPECT_TRUE(save.ReloadPending());
            session.save->ForceSave();
            // The three saves are those made by SaveThree. While a reload is pending a save is
            // refused, as it would replace the damaged copy before it could be put aside.
            EXPECT_EQ(counter.saved, 3) << "nothing is saved over the damaged copy";
            session.world.Frame();
        }
        EXPECT_EQ(save.LoadedFrom(), "backup 1");
        EXPECT_EQ(ProbeCount(save), 2);
        ASSERT_TRUE(save.Notice());
        EXPECT_EQ(save.Notice()->term, "SaveNotice/BackupRestored");
        EXPECT_EQ(!StoredText("data.quarantine").empty(), c.keptAside);
        // The counter belongs to the fixture and lives through the whole loop. Without clearing
        // it, the next case would count six saves where three are expected.
        counter = {};
    }
}

TEST_F(SaveFallbackTest, TheFileVariantKeepsItsBackupsAndQuarantineAsFiles) {
    SaveThree(false);
    const std::filesystem::path folder = data.Path() / "save";
    EXPECT_TRUE(std::filesystem::exists(folder / "data.backup.2.json"));
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the session starts.
    std::ofstream(folder / "data.json") << "not a save";
    platform::LogCapture log;
    Session session(*this, false);
    EXPECT_EQ(session.save->LoadedFrom(), "backup 1");
    EXPECT_EQ(ProbeCount(*session.save), 2);
    std::ifstream kept(folder / "data.quarantine.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save");
}

TEST_F(SaveFallbackTest, WhenEveryCopyHasTheSameDamageWhatReadsIsRestoredAndTheOriginalKept) {
    const std::string damaged = Document(R"({"Count":"lots","Name":"kept"})");
    SaveThree();
    {
        platform::SettingsStore store(data.Path() / "settings.db");
        // With the same damage in the save and both backups, no copy can be preferred, and the
        // controller has to fall back to restoring field by field.
        for (const char* key : {"data", "data.backup.1", "data.backup.2"}) {
            store.SetString(key, damaged);
        }
        ASSERT_TRUE(store.Flush());
    }
    platform::LogCapture log;
    Session session(*this);
    SaveController& save = *session.save;
    // The first read finds the damage and asks for the reload that the next frame carries out.
    EXPECT_EQ(ProbeCount(save), -1);
    session.world.Frame();  // the reload finds no copy without the damage

    EXPECT_TRUE(save.RestoredWithDefaults());
    ProbeRecord record;
    ASSERT_TRUE(Brimvale::TryGetRecord(save, "probe", record));
    EXPECT_EQ(record.Count, 0) << "the broken field starts afresh";
    EXPECT_EQ(record.Name, "kept") << "the readable fields are restored";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "probe.Count"));
    EXPECT_EQ(StoredText("data.quarantine"), damaged);
    ASSERT_TRUE(save.Notice());
    EXPECT_EQ(save.Notice()->term, "SaveNotice/RestoredWithDefaults");

    // The restored record has to be handed back before saving. The text expected below has all six
    // fields, with Count at its default of 0 and the name kept.
    Brimvale::SetRecord(save, "probe", record);
    save.ForceSave();
    EXPECT_EQ(
        CryptoUtil::DeserializeFromBinary(StoredText("data")).value(),
        R"({"FileName":"data","DataObjects":[{"Key":"probe","Value":{"Count":0,"Amount":0.0,"Ratio":0.0,"Flag":false,"Name":"kept","Levels":[]}}]})");
    EXPECT_EQ(StoredText("data.backup.1"), damaged) << "the damaged copy never became a backup";
}

TEST_F(SaveFallbackTest, TheLastFiveGoodDocumentsAreKeptNewestFirst) {
    Session session(*this);
    // After seven saves the current document holds 7 and the five backups hold 6 down to 2. Count
    // 1 has dropped off the end.
    for (int32_t count = 1; count <= 7; ++count) {
        Brimvale::SetRecord(*session.save, "probe", Probe(count));
        session.save->ForceSave();
    }
    // If an unchanged document were backed up too, backup 1 would hold 7 and Count 2 would be
    // lost, so repeated saves can't push out older states.
    session.save->ForceSave();  // nothing changed: no backup of the same document
    std::vector<std::pair<int, int32_t>> backups;
    for (SaveController::Backup& backup : session.save->ReadableBackups()) {
        // A backup is a whole document. It is made the current one so that ProbeCount can read it,
        // and is moved because the list isn't needed afterwards.
        session.save->SetCurrentData(std::move(backup.document));
        backups.emplace_back(backup.n, ProbeCount(*session.save));
    }
    EXPECT_EQ(backups,
              (std::vector<std::pair<int, int32_t>>{{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}}));
}

TEST_F(SaveFallbackTest, ABackupIsRestoredThroughTheSameChecksAndTheCurrentGameKept) {
    SaveThree();
    Session session(*this);
    SaveController& save = *session.save;
    EXPECT_EQ(ProbeCount(save), 3);
    std::string error;
    // Two different refusals: 9 lies outside the permitted numbers, while 4 is permitted but three
    // saves have produced only two backups.
    EXPECT_FALSE(save.RestoreBackup(9, &error));
    EXPECT_EQ(error, "there are backups 1 to 5 only");
    EXPECT_FALSE(save.RestoreBackup(4, &error));
    EXPECT_EQ(error, "there is no backup 4");
    {
        // Changed while the session is running. The refusal below names the new damage, so a
        // backup is read from the store when it is asked for and not from a list made at loading.
        platform::SettingsStore store(data.Path() / "settings.db");
        store.SetString("data.backup.2", Document(R"({"Count":true})"));
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_FALSE(save.RestoreBackup(2, &error));
    EXPECT_NE(error.find("probe.Count"), std::string::npos) << error;

    // The save and backup 1 trade contents: Count 2 is now the save and the Count 3 being played
    // becomes the newest backup, so a restore can itself be undone.
    ASSERT_TRUE(save.RestoreBackup(1, &error)) << error;
    EXPECT_TRUE(save.ReloadPending());
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(StoredText("data")).value().find(R"("Count":2)") !=
                  std::string::npos,
              true);
    EXPECT_NE(
        CryptoUtil::DeserializeFromBinary(StoredText("data.backup.1")).value().find(R"("Count":3)"),
        std::string::npos)
        << "the game as it was is the newest backup";
    // The store already holds the restored game, but memory follows with the reload in this frame.
    session.world.Frame();
    EXPECT_EQ(ProbeCount(save), 2);
}

TEST_F(SaveFallbackTest, AReplacementThatCannotBeWrittenLeavesTheGameBeingPlayedInMemory) {
    SaveThree();
    Session session(*this);
    SaveController& save = *session.save;
    ASSERT_EQ(ProbeCount(save), 3);
    // The other game differs in a record this one also has and in an entry it lacks. Putting back
    // the probe record alone would leave the stranger behind.
    auto other = FileDataObject::FromJsonText(
        R"({"FileName":"data","DataObjects":[{"Key":"probe","Value":{"Count":9}},)"
        R"({"Key":"stranger","Value":1}]})",
        nullptr);
    ASSERT_TRUE(other);
    std::string error;
    {
        // Holding the writer lock makes the write fail. The block releases it before the game in
        // memory is checked.
        testsupport::StoreLockHolder writer(data.Path() / "settings.db",
                                            testsupport::StoreLockHolder::Lock::Writer);
        ASSERT_TRUE(writer.Holding());
        EXPECT_FALSE(save.ReplaceSavedGame(std::move(*other), "The other game", &error));
    }
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    EXPECT_FALSE(save.ReloadPending());
    EXPECT_EQ(ProbeCount(save), 3);
    EXPECT_EQ(save.CurrentData()->Find("stranger"), nullptr)
        << "no entry of the other game is left to be saved with this one";
}

TEST_F(SaveControllerTest, NumbersThatAreNotFiniteAreNeverWrittenAsNull) {
    Session session(*this);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // JSON has no form for infinity, and the library would write null, which the record reader
    // refuses for a number. The inner braces make an array, so nested values are covered as well.
    session.save->SetData("amounts", ordered_json{{"up", kInfinity}, {"down", {-kInfinity}}});
    platform::LogCapture log;
    session.save->ForceSave();
    ASSERT_EQ(counter.saved, 1);
    const std::string written =
        CryptoUtil::DeserializeFromBinary(*session.store.GetString("data")).value();
    EXPECT_EQ(written.find("null"), std::string::npos) << written;
    // Each infinity becomes the largest finite double with the same sign, so it still reads back
    // as a number.
    EXPECT_NE(written.find(R"({"up":1.7976931348623157e+308,"down":[-1.7976931348623157e+308]})"),
              std::string::npos)
        << written;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "amounts.up is infinite"));

    // NaN has no nearest finite value to stand in for it. The whole save is stopped, and the text
    // written before remains in the store.
    session.save->SetData("broken", std::nan(""));
    session.save->ForceSave();
    EXPECT_EQ(counter.saved, 1) << "a number that is no number stops the save";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "broken is not a number"));
    EXPECT_EQ(CryptoUtil::DeserializeFromBinary(*session.store.GetString("data")).value(), written);
}

}  // namespace
