// The settings stores: the typed-key rules on both, and durability and
// damaged-file handling of the SQLite file.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log/log_sink.h"
#include "engine/settings/memory_settings_store.h"
#include "engine/settings/sqlite_settings_store.h"

namespace Vestrel::Engine {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = fs::temp_directory_path() / ("vestrel-settings-" + std::string(info->name()) + "-" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TemporaryDirectory() {
        std::error_code error;
        fs::remove_all(_path, error);
    }
    fs::path operator/(const std::string& name) const { return _path / name; }

private:
    fs::path _path;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same rules, on both stores.
class StoreRulesTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            store = std::make_unique<SqliteSettingsStore>(directory / "save.db");
        } else {
            store = std::make_unique<MemorySettingsStore>();
        }
    }
    TemporaryDirectory directory;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(StoreRulesTest, ReadingADefaultDoesNotWriteIt) {
    EXPECT_EQ(store->GetInt("Level", 7), 7);
    EXPECT_EQ(store->GetString("Tutorial", "none"), "none");
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Tutorial"));
}

TEST_P(StoreRulesTest, AKeyHoldsOneTypedValue) {
    store->SetInt("Coins", 12);
    EXPECT_EQ(store->GetInt("Coins"), 12);
    EXPECT_EQ(store->GetString("Coins", "default"), "default") << "the other type reads the default";
    store->SetString("Coins", "many");
    EXPECT_EQ(store->GetInt("Coins", -1), -1) << "a text replaces the int";
    EXPECT_EQ(store->GetString("Coins"), "many");
    store->DeleteKey("Coins");
    EXPECT_FALSE(store->HasKey("Coins"));
}

TEST_P(StoreRulesTest, ExtremeValuesAndAwkwardKeysRoundTrip) {
    const std::string key = "x'); DROP TABLE settings; --";
    store->SetInt(key, -2147483647 - 1);
    store->SetInt("max", 2147483647);
    store->SetString("text", std::string("a\0b \xC3\xA9", 5));
    EXPECT_EQ(store->GetInt(key), -2147483647 - 1);
    EXPECT_EQ(store->GetInt("max"), 2147483647);
    EXPECT_EQ(store->GetString("text"), std::string("a\0b \xC3\xA9", 5));
}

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
        EXPECT_EQ(second.GetInt("Level"), 4);
        EXPECT_EQ(second.GetString("Tutorial"), "Complite");
        EXPECT_FALSE(second.RecoveryReport());
    }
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
    std::ofstream(path, std::ios::binary) << garbage;
    fs::path aside = path;
    aside += ".damaged-1";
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
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);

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
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string before = ReadFile(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before.substr(0, before.size() / 2);
    SqliteSettingsStore store(path);
    EXPECT_TRUE(store.RecoveryReport());
    EXPECT_FALSE(store.HasKey("key0"));
}

TEST(SqliteSettingsStoreTest, ADatabaseOfSomethingElseIsMovedAside) {
    TemporaryDirectory directory;
    fs::path path = directory / "save.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos (name TEXT); INSERT INTO photos VALUES ('cat')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    SqliteSettingsStore store(path);
    ASSERT_TRUE(store.RecoveryReport());
    EXPECT_NE(store.RecoveryReport()->find("photos"), std::string::npos);
    fs::path aside = path;
    aside += ".damaged-1";
    EXPECT_TRUE(fs::exists(aside));
}

TEST(SqliteSettingsStoreTest, ADirectoryIsRefused) {
    TemporaryDirectory directory;
    fs::create_directories(directory / "folder");
    EXPECT_THROW(SqliteSettingsStore(directory / "folder"), SettingsStoreError);
}

}  // namespace
}  // namespace Vestrel::Engine
