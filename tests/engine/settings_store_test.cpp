// The settings stores: the typed-key rules on both, and durability and
// damaged-file handling of the SQLite file.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/log/log_sink.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/sqlite_settings_store.h"
#include "tests/engine/faulty_sqlite_vfs.h"
#include "tests/engine/temporary_directory.h"

namespace Vestrel::Engine {
namespace {

namespace fs = std::filesystem;

using Testing::TemporaryDirectory;

// Opens settings stores on files in temporary directories, spoils, replaces or locks those files
// from outside, and checks what the store does next. Two outcomes are kept apart. A file whose
// content is not a store is moved to a ".damaged-N" name, reported, and replaced by an empty
// store. A file that cannot be used at the moment stays as it is, and the constructor throws
// SettingsStoreError. ReadFile supplies the bytes for before-and-after comparisons, and reopening
// the file shows what was kept.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same rules, on both stores.
class StoreRulesTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter picks the store: false for memory, true for SQLite. Rules tested through the
    // base class pointer therefore have to hold for both.
    void SetUp() override {
        if (GetParam()) {
            store = std::make_unique<SqliteSettingsStore>(directory / "save.db");
        } else {
            store = std::make_unique<MemorySettingsStore>();
        }
    }
    // Declared before the store so that it is destroyed after it: the database is closed before
    // its folder is removed.
    TemporaryDirectory directory;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(StoreRulesTest, ReadingADefaultDoesNotWriteIt) {
    EXPECT_EQ(store->GetInt("Level", 7), 7);
    EXPECT_EQ(store->GetString("Tutorial", "none"), "none");
    // Had a read stored its default, the key would exist now, and a later read with another
    // default would get the old one.
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Tutorial"));
}

TEST_P(StoreRulesTest, AKeyHoldsOneTypedValue) {
    store->SetInt("Coins", 12);
    EXPECT_EQ(store->GetInt("Coins"), 12);
    EXPECT_EQ(store->GetString("Coins", "default"), "default") << "the other type reads the default";
    // The text takes the place of the number instead of standing beside it under the same key, so
    // a store must not keep the two types apart by key and type.
    store->SetString("Coins", "many");
    EXPECT_EQ(store->GetInt("Coins", -1), -1) << "a text replaces the int";
    EXPECT_EQ(store->GetString("Coins"), "many");
    store->DeleteKey("Coins");
    EXPECT_FALSE(store->HasKey("Coins"));
}

TEST_P(StoreRulesTest, ExtremeValuesAndAwkwardKeysRoundTrip) {
    // Pasted into an SQL statement, this key would end the string and drop the table. It comes
    // back unharmed when it is passed as data.
    const std::string key = "x'); DROP TABLE settings; --";
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
    store->SetInt(key, -2147483647 - 1);
    store->SetInt("max", 2147483647);
    // The explicit length carries the text past its zero byte; a store that stops at the first
    // zero would return just "a".
    store->SetString("text", std::string("a\0b \xC3\xA9", 5));
    EXPECT_EQ(store->GetInt(key), -2147483647 - 1);
    EXPECT_EQ(store->GetInt("max"), 2147483647);
    EXPECT_EQ(store->GetString("text"), std::string("a\0b \xC3\xA9", 5));
}

// The lambda gives the two runs readable names instead of index numbers.
INSTANTIATE_TEST_SUITE_P(Stores, StoreRulesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteSettingsStoreTest, EveryWriteIsSeenByASecondStoreOnTheSameFile) {
    TemporaryDirectory directory;
    fs::path path = directory / "save.db";
    SqliteSettingsStore first(path);
    first.SetInt("Level", 4);
    first.SetString("Tutorial", "Complite");
    {
        SqliteSettingsStore second(path);  // while the first is still open
        // The first store has not been closed, so these values were in the file by the time their
        // setters returned.
        EXPECT_EQ(second.GetInt("Level"), 4);
        EXPECT_EQ(second.GetString("Tutorial"), "Complite");
        EXPECT_FALSE(second.RecoveryReport());
    }
    // Changes and deletions have to get through in the same way: the third store also opens while
    // the first is still in use.
    first.SetInt("Level", 5);
    first.DeleteKey("Tutorial");
    SqliteSettingsStore third(path);
    EXPECT_EQ(third.GetInt("Level"), 5);
    EXPECT_FALSE(third.HasKey("Tutorial"));
}

TEST(SqliteSettingsStoreTest, ADamagedFileIsMovedAsideAndReported) {
    TemporaryDirectory directory;
    fs::path path = directory / "save.db";
    const std::string garbage = "this is not a database, but somebody's bytes\n";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the store opens it.
    std::ofstream(path, std::ios::binary) << garbage;
    fs::path aside = path;
    // += joins the suffix to the file name, where /= would name an entry inside a folder.
    aside += ".damaged-1";
    // The first name is already taken, so the store has to move on to ".damaged-2".
    std::ofstream(aside, std::ios::binary) << "an earlier casualty";

    LogSink sink;
    LogCapture log(sink);
    SqliteSettingsStore store(path, &sink);
    ASSERT_TRUE(store.RecoveryReport());
    fs::path secondAside = path;
    secondAside += ".damaged-2";
    EXPECT_NE(store.RecoveryReport()->find("not a readable store"), std::string::npos);
    EXPECT_NE(store.RecoveryReport()->find(secondAside.string()), std::string::npos);
    EXPECT_EQ(ReadFile(secondAside), garbage) << "the damaged file is kept as it was";
    EXPECT_EQ(ReadFile(aside), "an earlier casualty") << "nothing already aside is overwritten";
    // The recovery is also logged, as one error line, for callers that do not ask for the report.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);

    // The path now holds a fresh, usable store. The reopening below has no report, since the
    // recovery belongs to the opening that performed it.
    store.SetInt("Coins", 3);
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Coins"), 3);
    EXPECT_FALSE(reopened.RecoveryReport());
}

TEST(SqliteSettingsStoreTest, ATruncatedFileIsMovedAside) {
    TemporaryDirectory directory;
    fs::path path = directory / "save.db";
    {
        SqliteSettingsStore store(path);
        // 200 texts of 100 bytes come to about 20,000 bytes, so the half that is kept still begins
        // with a valid SQLite header but lacks later parts of the database. The inner block closes
        // the store before the file is read and cut.
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string before = ReadFile(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before.substr(0, before.size() / 2);
    SqliteSettingsStore store(path);
    EXPECT_TRUE(store.RecoveryReport());
    // Nothing is rescued from the remaining half: the new store starts empty.
    EXPECT_FALSE(store.HasKey("key0"));
}

TEST(SqliteSettingsStoreTest, ADatabaseOfSomethingElseIsMovedAside) {
    TemporaryDirectory directory;
    fs::path path = directory / "save.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // This is a sound SQLite database, so what decides is the schema: a table that is not the
    // store's own makes the file something else, and the report names it.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos (name TEXT); INSERT INTO photos VALUES ('cat')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // The connection is closed first so that it cannot hold a lock when the store opens the file.
    sqlite3_close(db);
    SqliteSettingsStore store(path);
    ASSERT_TRUE(store.RecoveryReport());
    EXPECT_NE(store.RecoveryReport()->find("photos"), std::string::npos);
    fs::path aside = path;
    aside += ".damaged-1";
    EXPECT_TRUE(fs::exists(aside));
}

// Builds the first name that a moved file would get. In a fresh directory its absence shows that
// nothing was moved aside.
fs::path DamagedCopy(const fs::path& path) {
    fs::path aside = path;
    aside += ".damaged-1";
    return aside;
}

// Whether constructing a store on `path` throws a SettingsStoreError; its
// text goes to `message`.
bool OpeningThrows(const fs::path& path, std::string& message,
                   std::chrono::milliseconds busyTimeout = SqliteSettingsStore::DefaultBusyTimeout) {
    // A store that does open is closed again within this block. Exceptions of other types pass
    // through and fail the test.
    try {
        SqliteSettingsStore store(path, nullptr, busyTimeout);
    } catch (const SettingsStoreError& error) {
        message = error.what();
        return true;
    }
    return false;
}

// A second connection on the file that holds an exclusive lock while it lives.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const fs::path& path) {
        // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
        // access. SQLite usually hands out a connection even when opening fails, so its message
        // can be read here and the destructor can close it.
        if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK ||
            sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The fatal ASSERT macros return from the function and cannot be used in a
            // constructor, so the failure is just recorded.
            ADD_FAILURE() << "the lock could not be taken: " << sqlite3_errmsg(_db);
        }
    }
    // A copy would roll back and close the same connection a second time.
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    ~ExclusiveLock() {
        // The transaction changed nothing, so ending it releases the lock and leaves the file's
        // content alone.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }

private:
    sqlite3* _db = nullptr;
};

// How long a store waits for a held lock before giving up. The lock in these tests lasts longer
// than any wait, so a longer timeout would just slow them down.
constexpr std::chrono::milliseconds ShortBusyTimeout{50};

void WriteSomeProgress(const fs::path& path) {
    // The store closes when the function returns, so the file is complete and free for the caller.
    SqliteSettingsStore store(path);
    store.SetInt("Level", 7);
    store.SetString("Tutorial", "Complite");
}

void ExpectTheProgress(const SqliteSettingsStore& store) {
    // No report means that this is the original file and not a fresh one put in its place.
    EXPECT_FALSE(store.RecoveryReport());
    EXPECT_EQ(store.GetInt("Level"), 7);
    EXPECT_EQ(store.GetString("Tutorial"), "Complite");
}

TEST(SqliteSettingsStoreTest, AFileHeldByAnotherConnectionIsKeptAndTheOpeningFails) {
    TemporaryDirectory directory;
    const fs::path path = directory / "save.db";
    WriteSomeProgress(path);
    const std::string before = ReadFile(path);
    {
        ExclusiveLock lock(path);
        std::string message;
        // A held lock says nothing about the content, so the store waits out its timeout and
        // throws. Taking it for damage would move away a good file that another connection is
        // using.
        ASSERT_TRUE(OpeningThrows(path, message, ShortBusyTimeout));
        EXPECT_NE(message.find("locked"), std::string::npos) << message;
        EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_FALSE(fs::exists(DamagedCopy(path)));
    }
    // The lock ended with the block above, so the same file opens again with its values intact.
    SqliteSettingsStore reopened(path);
    ExpectTheProgress(reopened);
}

TEST(SqliteSettingsStoreTest, AWriteWhileTheFileIsHeldFailsAndChangesNothing) {
    TemporaryDirectory directory;
    const fs::path path = directory / "save.db";
    // The store is opened before the lock is taken, so the failures below come from the writes and
    // not from the opening.
    SqliteSettingsStore store(path, nullptr, ShortBusyTimeout);
    store.SetInt("Level", 7);
    {
        ExclusiveLock lock(path);
        EXPECT_THROW(store.SetInt("Level", 8), SettingsStoreError);
        // The message quotes the start of a huge key, not all of it.
        const std::string hugeKey(1u << 20, 'k');
        // A try block is used because the message is checked too. The key has 1u << 20 = 1048576
        // characters, the size the message must state, while the whole text stays under 400.
        try {
            store.SetString(hugeKey, "x");
            ADD_FAILURE() << "the write went through a held lock";
        } catch (const SettingsStoreError& error) {
            const std::string message = error.what();
            EXPECT_LT(message.size(), 400u);
            EXPECT_NE(message.find("\"kkkk"), std::string::npos) << message;
            EXPECT_NE(message.find("1048576 bytes"), std::string::npos) << message;
        }
    }
    // The failed write left no trace in what the store returns either: 7, not 8.
    EXPECT_EQ(store.GetInt("Level"), 7);
    // The same store can write again once the lock is gone, with no need to reopen it.
    store.SetInt("Level", 9);
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Level"), 9);
    EXPECT_EQ(reopened.GetInt(std::string(1u << 20, 'k'), -1), -1);
}

// A file the store may not use just now; none of these says anything about
// what the file holds.
struct UnusableCase {
    const char* name;
    bool holdsProgress;  // a store with progress in it; otherwise a zero-byte file
    bool denyPermission;  // mode 0000
    bool readOnly;
    // An SQLite result code handed to the faulty file layer for reads; SQLITE_OK stands for no
    // fault.
    int readError;
    // The same for writes.
    int writeError;
    // GoogleTest finds this function by the argument's type and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }
};

class UnusableFileTest : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableFileTest, IsKeptAndTheOpeningFails) {
    const UnusableCase& c = GetParam();
    // Permission bits do not hold back the superuser.
    if (c.denyPermission && geteuid() == 0) GTEST_SKIP() << "running as root";
    TemporaryDirectory directory;
    const fs::path path = directory / "save.db";
    if (c.holdsProgress) {
        WriteSomeProgress(path);
    } else {
        // The braces matter: with parentheses this would declare a new variable called path and
        // create no file.
        std::ofstream{path};
    }
    // Read before permission is taken away, because ReadFile could not open the file afterwards.
    const std::string before = ReadFile(path);
    {
        // The faults last until the end of this block, so the reopening further down meets an
        // ordinary file system.
        FaultySqliteVfs vfs;
        vfs.readOnly = c.readOnly;
        vfs.readError = c.readError;
        vfs.writeError = c.writeError;
        if (c.denyPermission) fs::permissions(path, fs::perms::none);
        std::string message;
        EXPECT_TRUE(OpeningThrows(path, message)) << c.name;
        EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
        // Gives the owner access again before the file is compared and reopened. In the cases that
        // took nothing away it does no harm.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(ReadFile(path), before) << c.name;
    EXPECT_FALSE(fs::exists(DamagedCopy(path))) << c.name;
    SqliteSettingsStore reopened(path);
    if (c.holdsProgress) ExpectTheProgress(reopened);
    // A zero-byte file is no damage: once it can be written it becomes a store without any report.
    EXPECT_FALSE(reopened.RecoveryReport());
}

// A zero-byte file cannot become a store when writing is refused or the disk is full. A read-only
// file with progress is turned down too, although its values could be read. Failing reads must not
// be taken for damaged content.
INSTANTIATE_TEST_SUITE_P(
    Faults, UnusableFileTest,
    ::testing::Values(UnusableCase{"not_permitted", true, true, false, SQLITE_OK, SQLITE_OK},
                      UnusableCase{"zero_bytes_read_only", false, false, true, SQLITE_OK, SQLITE_OK},
                      UnusableCase{"store_read_only", true, false, true, SQLITE_OK, SQLITE_OK},
                      UnusableCase{"failing_reads", true, false, false, SQLITE_IOERR_READ, SQLITE_OK},
                      UnusableCase{"disk_full", false, false, false, SQLITE_OK, SQLITE_FULL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStoreTest, AMissingFolderIsReportedAsSuch) {
    TemporaryDirectory directory;
    const fs::path path = directory / "missing" / "save.db";
    std::string message;
    // The store does not create the missing folder but names it, and the message must not speak of
    // moving anything since there was no file.
    ASSERT_TRUE(OpeningThrows(path, message));
    EXPECT_NE(message.find("there is no folder " + (directory / "missing").string()), std::string::npos) << message;
    EXPECT_EQ(message.find("moved aside"), std::string::npos) << message;
}

// Schema objects beside the store's table that are not SQLite's own, however
// their names look.
struct ForeignObjectCase {
    const char* name;
    // Run on a file the store has just made, so the added object is its one difference from a good
    // store.
    const char* sql;
    // The text that the recovery report has to contain to identify the object.
    const char* shown;
    friend void PrintTo(const ForeignObjectCase& c, std::ostream* out) { *out << c.name; }
};

class ForeignSchemaObjectTest : public ::testing::TestWithParam<ForeignObjectCase> {};

TEST_P(ForeignSchemaObjectTest, MakesTheFileNotAStore) {
    const ForeignObjectCase& c = GetParam();
    TemporaryDirectory directory;
    const fs::path path = directory / "save.db";
    { SqliteSettingsStore{path}.SetInt("Level", 3); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Not an ASSERT, so that the connection is still closed when the statement fails.
    EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    SqliteSettingsStore store(path);
    ASSERT_TRUE(store.RecoveryReport()) << c.name;
    EXPECT_NE(store.RecoveryReport()->find(c.shown), std::string::npos) << *store.RecoveryReport();
    EXPECT_TRUE(fs::exists(DamagedCopy(path)));
}

// SQLite's own objects start with "sqlite_". In a LIKE pattern the underscore matches any
// character and case is ignored, so 'sqlite_%' would also accept sqlite1view and SQLITEXwipe. The
// third trigger shares the table's name, so a check by name alone would miss it; the type has to
// count as well.
INSTANTIATE_TEST_SUITE_P(
    Lookalikes, ForeignSchemaObjectTest,
    ::testing::Values(
        ForeignObjectCase{"view_with_an_internal_looking_name", "CREATE VIEW sqlite1view AS SELECT 1", "sqlite1view"},
        ForeignObjectCase{"trigger_with_an_internal_looking_name",
                          "CREATE TRIGGER SQLITEXwipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END",
                          "SQLITEXwipe"},
        ForeignObjectCase{"trigger_named_like_the_table",
                          "CREATE TRIGGER settings AFTER INSERT ON settings BEGIN DELETE FROM settings; END",
                          "trigger \"settings\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStoreTest, ADirectoryIsRefused) {
    TemporaryDirectory directory;
    fs::create_directories(directory / "folder");
    // A directory gets an exception, like the files that cannot be used, and not a recovery.
    EXPECT_THROW(SqliteSettingsStore(directory / "folder"), SettingsStoreError);
}

}  // namespace
}  // namespace Vestrel::Engine
