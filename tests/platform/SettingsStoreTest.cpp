/*
 * Checks a key-value store kept in an SQLite file, from plain typed values to damaged, locked and
 * read-only files. Writes are staged in the store object, where its own getters see them at once;
 * Flush, or closing the store, carries them to the file for other connections to read. The tests
 * therefore use scopes to close stores, and a second store or a raw connection to see what has
 * reached the file. The later tests spoil the file, its lock or its permissions, follow the
 * condition the store reports and then bring it back to use.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/log/Log.h"
#include "support/StoreFixtures.h"
#include "support/TempDir.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::SettingsStore;
using platform::StoreCondition;
namespace fs = std::filesystem;

class SettingsStoreTest : public testing::Test {
protected:
    std::filesystem::path DbPath() const { return dir_.Path() / "settings.db"; }

    testsupport::TempDir dir_;
};

// A raw connection of its own, as another process would have.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close(db_); }
    // The destructor closes the handle, so a copy would close it a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
    // Returns the first column of the first row, or an empty string when the statement fails or
    // yields no row. The text belongs to the statement, so it is copied before sqlite3_finalize,
    // which accepts the null left by a failed prepare.
    std::string Text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopenWithTheirTypes) {
    // The explicit length keeps the zero byte and the letter after it; built from the bare
    // literal, the string would end at the first letter.
    const std::string binaryText("a\0b", 3);
    {
        // The inner scope closes this store, so the values checked below come from the file and
        // not from staged writes.
        SettingsStore store(DbPath());
        ASSERT_TRUE(store.IsOpen()) << store.Error();
        EXPECT_TRUE(store.SetInt("isAES", 1));
        EXPECT_TRUE(store.SetInt("min", std::numeric_limits<int64_t>::min()));
        // This value has no exact double, so it would come back changed if integers were stored as
        // floating point.
        EXPECT_TRUE(store.SetInt("max", std::numeric_limits<int64_t>::max()));
        EXPECT_TRUE(store.SetDouble("tenth", 0.1));
        // A whole number set as a double has to stay one, which is why GetInt on this key finds
        // nothing later on.
        EXPECT_TRUE(store.SetDouble("whole", 2.0));
        EXPECT_TRUE(store.SetDouble("huge", std::numeric_limits<double>::infinity()));
        EXPECT_TRUE(store.SetString("data", "Zm9v\xc3\xa9"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetString("digits", "123"));
        EXPECT_TRUE(store.SetString("binary", binaryText));
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    SettingsStore store(DbPath());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("isAES"), 1);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(store.GetDouble("tenth"), 0.1);
    EXPECT_EQ(store.GetDouble("whole"), 2.0);
    EXPECT_EQ(store.GetDouble("huge"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(store.GetString("data"), "Zm9v\xc3\xa9");
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("binary"), binaryText);

    // A getter answers only for the type the key holds.
    EXPECT_EQ(store.GetInt("digits"), std::nullopt);
    EXPECT_EQ(store.GetDouble("digits"), std::nullopt);
    EXPECT_EQ(store.GetString("isAES"), std::nullopt);
    EXPECT_EQ(store.GetDouble("isAES"), std::nullopt);
    EXPECT_EQ(store.GetInt("whole"), std::nullopt);
    EXPECT_EQ(store.GetInt("absent"), std::nullopt);
    EXPECT_FALSE(store.HasKey("absent"));

    RawConnection raw(DbPath());
    // WAL mode is recorded in the database file, so a separate connection reports it too. It lets
    // readers carry on while another connection writes, which the tests with two connections
    // depend on.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SettingsStoreTest, StagedWritesAreSeenAtOnceButReachOthersOnlyOnFlush) {
    SettingsStore writer(DbPath());
    writer.SetString("data", "old");
    writer.SetInt("keep", 7);
    ASSERT_TRUE(writer.Flush());

    writer.SetString("data", "new");
    writer.SetInt("data", 5);  // a later write replaces the type as well
    writer.DeleteKey("keep");
    writer.SetDouble("added", 1.5);
    // Staged changes come ahead of the file: data is now the integer 5, so asking for a string
    // finds nothing, and the deleted key is gone although the file still holds it.
    EXPECT_EQ(writer.GetInt("data"), 5);
    EXPECT_EQ(writer.GetString("data"), std::nullopt);
    EXPECT_FALSE(writer.HasKey("keep"));
    EXPECT_EQ(writer.GetDouble("added"), 1.5);
    EXPECT_TRUE(writer.HasPendingChanges());

    SettingsStore reader(DbPath());
    EXPECT_EQ(reader.GetString("data"), "old");
    EXPECT_EQ(reader.GetInt("keep"), 7);
    EXPECT_FALSE(reader.HasKey("added"));

    ASSERT_TRUE(writer.Flush());
    // The reader was opened before this flush and is not reopened, so its getters have to look in
    // the file again and not in a copy taken at opening.
    EXPECT_EQ(reader.GetInt("data"), 5);
    EXPECT_FALSE(reader.HasKey("keep"));
    EXPECT_EQ(reader.GetDouble("added"), 1.5);
}

TEST_F(SettingsStoreTest, DeleteAllRemovesEveryKeyOnFlush) {
    SettingsStore store(DbPath());
    store.SetString("data", "doc");
    store.SetInt("isAES", 1);
    ASSERT_TRUE(store.Flush());

    store.DeleteAll();
    // Staged after DeleteAll, so it has to survive it. The order of staged changes counts:
    // emptying the file as the last step of a flush would lose this key.
    store.SetInt("after", 3);
    EXPECT_FALSE(store.HasKey("data"));
    EXPECT_FALSE(store.HasKey("isAES"));
    EXPECT_EQ(store.GetInt("after"), 3);

    SettingsStore other(DbPath());
    EXPECT_TRUE(other.HasKey("data"));

    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(other.HasKey("data"));
    EXPECT_FALSE(other.HasKey("isAES"));
    EXPECT_EQ(other.GetInt("after"), 3);
}

TEST_F(SettingsStoreTest, FailedFlushWritesNothingAndKeepsTheWritesForRetry) {
    SettingsStore store(DbPath());
    store.SetInt("first", 1);
    ASSERT_TRUE(store.Flush());

    RawConnection other(DbPath());
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, so the flush below cannot get it.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another writer holds the lock
    store.DeleteKey("first");
    store.SetInt("second", 2);
    store.SetString("third", "3");
    {
        LogCapture capture;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, DbPath().string()));
        EXPECT_FALSE(store.Error().empty());
    }
    ASSERT_TRUE(other.Exec("ROLLBACK"));

    SettingsStore reader(DbPath());
    // Neither the delete nor the two writes show, because a flush is all or nothing.
    EXPECT_EQ(reader.GetInt("first"), 1);
    EXPECT_FALSE(reader.HasKey("second"));
    EXPECT_FALSE(reader.HasKey("third"));

    EXPECT_TRUE(store.HasPendingChanges());
    // The retry needs no second round of setters, as the failed flush kept its changes; success
    // also clears the error text.
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(store.Error().empty());
    EXPECT_FALSE(reader.HasKey("first"));
    EXPECT_EQ(reader.GetInt("second"), 2);
    EXPECT_EQ(reader.GetString("third"), "3");
}

TEST_F(SettingsStoreTest, PendingWritesAreFlushedWhenTheStoreCloses) {
    {
        // There is no Flush here, so the destructor has to write the pending value.
        SettingsStore store(DbPath());
        store.SetInt("unflushed", 9);
    }
    SettingsStore store(DbPath());
    EXPECT_EQ(store.GetInt("unflushed"), 9);
}

TEST_F(SettingsStoreTest, NaNIsRefused) {
    SettingsStore store(DbPath());
    LogCapture capture;
    // SQLite turns a NaN into NULL, which could not be read back as a double, so the setter
    // refuses it and stages nothing. Infinity is accepted.
    EXPECT_FALSE(store.SetDouble("nan", std::nan("")));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "NaN"));
    EXPECT_FALSE(store.HasKey("nan"));
}

TEST_F(SettingsStoreTest, UnusableDirectoryIsLoggedAndARetryCanSucceedLater) {
    // A regular file where the directory should be: unusable even for root.
    const auto blocker = dir_.Path() / "data";
    std::ofstream(blocker) << "not a directory";
    const auto path = blocker / "settings.db";

    LogCapture capture;
    SettingsStore store(path);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Error().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, path.string()));
    // Without an open database the setters and deletes refuse instead of staging, and the getters
    // answer as for an absent key.
    EXPECT_FALSE(store.SetInt("isAES", 1));
    EXPECT_FALSE(store.SetString("data", "doc"));
    EXPECT_FALSE(store.DeleteKey("data"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_EQ(store.GetInt("isAES"), std::nullopt);
    EXPECT_FALSE(store.HasKey("data"));
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Reopen());

    // A real directory takes the place of the blocking file, after which Reopen on the same object
    // can create the database.
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    ASSERT_TRUE(store.Reopen()) << store.Error();
    EXPECT_TRUE(store.Error().empty());
    EXPECT_TRUE(store.SetInt("isAES", 1));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(path).GetInt("isAES"), 1);
}

TEST_F(SettingsStoreTest, FileThatIsNotADatabaseLeavesTheStoreClosed) {
    // SQLite takes an empty file for a new database, so the file needs some content to be
    // rejected.
    std::ofstream(DbPath()) << "this is no database, just some text that is long enough";
    LogCapture capture;
    SettingsStore store(DbPath());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot open"));
}

// A store of many small entries, spread over many pages, written through to the file.
constexpr int kFilledEntries = 400;

// Writes key1000 to key1399, each holding 120 copies of one letter, so the values alone come to
// 48,000 bytes. The checkpoint follows once the store is closed: damage done to the main file
// would miss entries that were still in the write-ahead log. A failed ASSERT_TRUE returns from
// this function and does not stop the calling test.
void FillStore(const fs::path& path) {
    {
        SettingsStore store(path);
        for (int i = 0; i < kFilledEntries; ++i) {
            store.SetString("key" + std::to_string(1000 + i), std::string(120, 'a' + i % 26));
        }
        ASSERT_TRUE(store.Flush());
    }
    testsupport::CheckpointStore(path);
}

TEST_F(SettingsStoreTest, ADamagedFileIsFoundAtOpenAndWhatCanBeReadIsSalvaged) {
    // The first page holds SQLite's 100-byte header and the root of its schema table, so nothing
    // is recovered once that page is overwritten or cut at 60 bytes. Damage further on leaves some
    // entries readable.
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
        bool somethingRecovered;
    } cases[] = {
        {"a page in the middle overwritten",
         [](const fs::path& p) { testsupport::OverwritePage(p, testsupport::PageCount(p) / 2); },
         true},
        {"cut off after half its pages",
         [](const fs::path& p) { testsupport::TruncateFile(p, fs::file_size(p) / 2); }, true},
        {"cut off inside its header", [](const fs::path& p) { testsupport::TruncateFile(p, 60); },
         false},
        {"not a database", [](const fs::path& p) { testsupport::OverwritePage(p, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path path = dir.Path() / "settings.db";
        FillStore(path);
        c.damage(path);

        LogCapture capture;
        SettingsStore store(path);
        // The damage is noticed on opening, before a key is asked for, and the store stays closed
        // until the salvage.
        EXPECT_EQ(store.Condition(), StoreCondition::Damaged);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("key1000"));

        // Moves the damaged file aside under a name ending in the stamp and leaves this same
        // object open on a sound file holding whatever could be read.
        const auto salvage = store.SetAsideAndSalvage("20270101-000000");
        ASSERT_TRUE(salvage);
        EXPECT_EQ(salvage->asidePath, dir.Path() / "settings.db.damaged-20270101-000000");
        EXPECT_TRUE(fs::exists(salvage->asidePath)) << "the damaged file is kept";
        EXPECT_EQ(salvage->recoveredEntries > 0, c.somethingRecovered) << salvage->recoveredEntries;
        // Each kind of damage costs at least one entry, so a full count would mean the damage had
        // missed the data.
        EXPECT_LT(salvage->recoveredEntries, kFilledEntries);
        EXPECT_EQ(store.Condition(), StoreCondition::Usable);
        EXPECT_EQ(store.CheckIntegrity(), "ok");
        store.SetInt("after", 1);
        EXPECT_TRUE(store.Flush());
        SettingsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("after"), 1);
    }
}

TEST_F(SettingsStoreTest, ASecondSalvageOnTheSameStampKeepsBothDamagedFiles) {
    // Each round closes its store at the end, and the second FillStore writes into the file the
    // first salvage left in place. The second damaged file finds its name taken and gets the
    // suffix -2 instead of replacing the first.
    for (int round = 0; round < 2; ++round) {
        FillStore(DbPath());
        testsupport::OverwritePage(DbPath(), 1);
        SettingsStore store(DbPath());
        ASSERT_TRUE(store.SetAsideAndSalvage("stamp"));
    }
    EXPECT_TRUE(fs::exists(dir_.Path() / "settings.db.damaged-stamp"));
    EXPECT_TRUE(fs::exists(dir_.Path() / "settings.db.damaged-stamp-2"));
}

TEST_F(SettingsStoreTest, AStoreHeldByAnotherProcessIsLockedUntilReleased) {
    {
        SettingsStore store(DbPath());
        store.SetString("data", "doc");
        ASSERT_TRUE(store.Flush());
    }
    {
        // An exclusive hold shuts out readers too, so opening ends as Locked and the getter
        // returns nothing. Once the lock is released, Reopen brings the same object back.
        testsupport::StoreLockHolder holder(DbPath(),
                                            testsupport::StoreLockHolder::Lock::Exclusive);
        ASSERT_TRUE(holder.Holding());
        LogCapture capture;
        SettingsStore store(DbPath());
        EXPECT_EQ(store.Condition(), StoreCondition::Locked);
        EXPECT_FALSE(store.GetString("data"));
        holder.Release();
        ASSERT_TRUE(store.Reopen());
        EXPECT_EQ(store.GetString("data"), "doc");
    }
    SettingsStore store(DbPath());
    // This lock is taken after the store has opened and bars writers alone. The failed flush turns
    // the condition to Locked, and the next successful flush turns it back without a Reopen.
    testsupport::StoreLockHolder writer(DbPath(), testsupport::StoreLockHolder::Lock::Writer);
    ASSERT_TRUE(writer.Holding());
    EXPECT_EQ(store.GetString("data"), "doc") << "a writer elsewhere does not stop reads";
    store.SetString("data", "newer");
    {
        LogCapture capture;
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(store.Condition(), StoreCondition::Locked);
    writer.Release();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.Condition(), StoreCondition::Usable);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenIsStillRead) {
    struct Case {
        const char* name;
        fs::perms folder;
    } cases[] = {{"a read-only file in a writable folder", fs::perms::all},
                 {"a read-only file in a read-only folder",
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path path = dir.Path() / "settings.db";
        {
            SettingsStore store(path);
            store.SetString("data", "doc");
            ASSERT_TRUE(store.Flush());
        }
        // The data has to be in the main file before the permissions change, because SQLite cannot
        // create its log files beside the database in a read-only folder.
        testsupport::CheckpointStore(path);
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir.Path(), c.folder);
        {
            // Root is not held back by permission bits, so its powers are dropped for this block;
            // otherwise the file could still be written.
            testsupport::WithoutRootPowers unprivileged;
            LogCapture capture;
            SettingsStore store(path);
            EXPECT_EQ(store.Condition(), StoreCondition::ReadOnly);
            EXPECT_EQ(store.GetString("data"), "doc");
            EXPECT_TRUE(store.SetString("data", "newer")) << "staged for when it can be written";
            // The value stays staged, so the getter reports newer while the file keeps doc.
            // Closing the store at the end of the block cannot write it either.
            EXPECT_FALSE(store.Flush());
            EXPECT_EQ(store.GetString("data"), "newer");
        }
        // The folder is made writable again as well as the file, since SQLite keeps its log files
        // beside the database.
        fs::permissions(dir.Path(), fs::perms::all);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        SettingsStore store(path);
        EXPECT_EQ(store.Condition(), StoreCondition::Usable);
        EXPECT_EQ(store.GetString("data"), "doc") << "nothing reached the file";
    }
}

}  // namespace
