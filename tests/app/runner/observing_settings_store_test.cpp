// The observed store: the listener hears of a write only when a second
// connection already reads it from the file, and a failed write stays on
// record after its exception was swallowed.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/runner/observing_settings_store.h"
#include "tests/engine/faulty_sqlite_vfs.h"
#include "tests/engine/temporary_directory.h"

namespace Vestrel::Runner {
namespace {

using Engine::SqliteSettingsStore;

// Drives writes through an observing store that wraps a SQLite store, then checks the file through
// separate SQLite connections on the same path. A successful write goes to the file first and to
// the listener second; a failing one throws, skips the listener and leaves its message in
// Failure(). Tests set the listener before the writes they want to hear.
class ObservingSettingsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<ObservingSettingsStore> Open() {
        return std::make_unique<ObservingSettingsStore>(std::make_unique<SqliteSettingsStore>(path));
    }
    // Declared before the path, whose initializer uses it.
    Testing::TemporaryDirectory directory;
    std::filesystem::path path = directory / "save.sqlite";
};

TEST_F(ObservingSettingsStoreTest, EachWriteIsInTheFileBeforeTheListenerHearsOfIt) {
    auto store = Open();
    std::vector<std::string> heard;
    store->SetListener([&](const StoredWrite& write) {
        // A new connection sees only committed data, so a listener called before the commit would
        // read the old value here and fail the expectation.
        SqliteSettingsStore reader(path);
        if (const auto* number = std::get_if<std::int32_t>(&write.value)) {
            EXPECT_EQ(reader.GetInt(write.key, -1), *number) << write.key;
            heard.push_back(write.key + "=" + std::to_string(*number));
        } else if (const auto* text = std::get_if<std::string>(&write.value)) {
            EXPECT_EQ(reader.GetString(write.key, "?"), *text) << write.key;
            heard.push_back(write.key + "=" + *text);
        } else {
            // A value holding neither a number nor a text marks a deletion.
            EXPECT_FALSE(reader.HasKey(write.key)) << write.key;
            heard.push_back(write.key + " deleted");
        }
    });
    store->SetInt("Coins", 7);
    // A second write to the same key is heard on its own, not merged with the first.
    store->SetInt("Coins", 9);
    store->SetString("Tutorial", "Complite");
    store->DeleteKey("Coins");
    EXPECT_EQ(heard, (std::vector<std::string>{"Coins=7", "Coins=9", "Tutorial=Complite", "Coins deleted"}));
    EXPECT_FALSE(store->Failure());
}

TEST_F(ObservingSettingsStoreTest, ReadsPassThrough) {
    {
        // The block closes this connection before the observed store opens the file.
        SqliteSettingsStore seed(path);
        seed.SetInt("Level", 4);
        seed.SetString("RegDayKey", "day");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_EQ(store->GetInt("Coins", 3), 3);
    EXPECT_EQ(store->GetString("RegDayKey"), "day");
    EXPECT_TRUE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Coins"));
}

TEST_F(ObservingSettingsStoreTest, AFailedWriteIsNotHeardAndItsFailureSticks) {
    // Created before the store, because SQLite picks the file layer when a connection opens.
    Engine::FaultySqliteVfs vfs;
    auto store = Open();
    int heard = 0;
    store->SetListener([&](const StoredWrite&) { ++heard; });
    store->SetInt("Coins", 5);
    vfs.writeError = SQLITE_FULL;
    EXPECT_THROW(store->SetInt("Coins", 6), Engine::SettingsStoreError);
    ASSERT_TRUE(store->Failure());
    // Copied, so that later failures and successes can be compared with the first message.
    const std::string first = *store->Failure();
    EXPECT_NE(first.find("Coins"), std::string::npos) << first;
    EXPECT_THROW(store->SetString("Tutorial", "Complite"), Engine::SettingsStoreError);
    EXPECT_EQ(*store->Failure(), first);
    vfs.writeError = SQLITE_OK;
    store->SetInt("Level", 1);
    // A later success does not clear the record either.
    EXPECT_EQ(*store->Failure(), first);
    // Coins=5 and Level=1 were heard; the two failed writes were not.
    EXPECT_EQ(heard, 2);
    // Closes the connection, so the values below come from the file: Coins is still 5, not the
    // failed 6.
    store.reset();
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Coins"), 5);
    EXPECT_FALSE(reopened.HasKey("Tutorial"));
    EXPECT_EQ(reopened.GetInt("Level"), 1);
}

}  // namespace
}  // namespace Vestrel::Runner
