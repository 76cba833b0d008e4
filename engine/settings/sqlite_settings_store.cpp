#include "engine/settings/sqlite_settings_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "engine/log/log_sink.h"

namespace Vestrel::Engine {

namespace {

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL)))";

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Finalises a statement however the block is left.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path, LogSink* log) : _path(std::move(path)) {
    std::error_code error;
    if (std::filesystem::is_directory(_path, error)) {
        throw SettingsStoreError("The settings path " + _path.string() + " is a directory, not a file.");
    }
    if (auto reason = TryOpen()) {
        Close();
        MoveAside(*reason, log);
        if (auto again = TryOpen()) {
            Close();
            throw SettingsStoreError("A new settings store could not be made at " + _path.string() + ": " + *again);
        }
    }
    Prepare();
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

std::optional<std::string> SqliteSettingsStore::TryOpen() {
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return "it cannot be opened (" + ErrorText(_db) + ")";
    }
    sqlite3_busy_timeout(_db, 5000);
    {
        Statement check;
        if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check.handle, nullptr) != SQLITE_OK) {
            return "it is not a database (" + ErrorText(_db) + ")";
        }
        int step = sqlite3_step(check.handle);
        if (step != SQLITE_ROW) return "its integrity check failed (" + ErrorText(_db) + ")";
        const unsigned char* verdict = sqlite3_column_text(check.handle, 0);
        if (verdict == nullptr || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            return "its integrity check failed";
        }
    }
    {
        // Our table, or nothing yet; a database holding anything else belongs to someone else.
        Statement tables;
        if (sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'", -1,
                               &tables.handle, nullptr) != SQLITE_OK) {
            return "its schema cannot be read (" + ErrorText(_db) + ")";
        }
        int step;
        while ((step = sqlite3_step(tables.handle)) == SQLITE_ROW) {
            std::string name(reinterpret_cast<const char*>(sqlite3_column_text(tables.handle, 0)));
            if (name != "settings") return "it holds other data (\"" + name + "\")";
        }
        if (step != SQLITE_DONE) return "its schema cannot be read (" + ErrorText(_db) + ")";
    }
    if (!Execute(_db, "PRAGMA synchronous = FULL") || !Execute(_db, CreateTable)) {
        return "its settings table cannot be made (" + ErrorText(_db) + ")";
    }
    Statement rows;
    if (sqlite3_prepare_v2(_db, "SELECT key, int_value, text_value FROM settings ORDER BY key", -1, &rows.handle,
                           nullptr) != SQLITE_OK) {
        return "its settings cannot be read (" + ErrorText(_db) + ")";
    }
    int step;
    while ((step = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.handle, 0) != SQLITE_TEXT) return "it holds a key that is not text";
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(rows.handle, 0)));
        int intType = sqlite3_column_type(rows.handle, 1);
        int textType = sqlite3_column_type(rows.handle, 2);
        if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
            sqlite3_int64 value = sqlite3_column_int64(rows.handle, 1);
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                return "the value of \"" + key + "\" is outside the 32-bit range";
            }
            Put(key, static_cast<std::int32_t>(value));
        } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 2));
            Put(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows.handle, 2))));
        } else {
            return "the value of \"" + key + "\" is neither one integer nor one text";
        }
    }
    if (step != SQLITE_DONE) return "its settings cannot be read (" + ErrorText(_db) + ")";
    return std::nullopt;
}

void SqliteSettingsStore::Close() {
    sqlite3_finalize(_putInt);
    sqlite3_finalize(_putText);
    sqlite3_finalize(_delete);
    _putInt = _putText = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SqliteSettingsStore::MoveAside(const std::string& reason, LogSink* log) {
    // Whatever was read before the fault came to light is not trusted.
    ClearAll();
    std::error_code error;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = _path;
        aside += ".damaged-" + std::to_string(n);
        bool taken = std::filesystem::exists(aside, error);
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::filesystem::path companion = aside;
            companion += suffix;
            taken = taken || std::filesystem::exists(companion, error);
        }
        if (!taken) break;
    }
    std::filesystem::rename(_path, aside, error);
    if (error) {
        throw SettingsStoreError("The settings file " + _path.string() + " is not a readable store (" + reason +
                                 ") and could not be moved aside: " + error.message());
    }
    // A journal left beside the damaged file belongs to it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = _path;
        companion += suffix;
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::path target = aside;
            target += suffix;
            std::filesystem::rename(companion, target, error);
        }
    }
    _recoveryReport = "The settings file " + _path.string() + " is not a readable store (" + reason +
                      "); it was moved to " + aside.string() + " and a new store was made.";
    if (log) log->Error(*_recoveryReport);
}

void SqliteSettingsStore::Prepare() {
    const char* putInt =
        "INSERT INTO settings (key, int_value, text_value) VALUES (?1, ?2, NULL) "
        "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
    const char* putText =
        "INSERT INTO settings (key, int_value, text_value) VALUES (?1, NULL, ?2) "
        "ON CONFLICT (key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";
    const char* erase = "DELETE FROM settings WHERE key = ?1";
    if (sqlite3_prepare_v2(_db, putInt, -1, &_putInt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, putText, -1, &_putText, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, erase, -1, &_delete, nullptr) != SQLITE_OK) {
        std::string message = ErrorText(_db);
        Close();
        throw SettingsStoreError("The settings store " + _path.string() + " cannot prepare its writes: " + message);
    }
}

void SqliteSettingsStore::Run(sqlite3_stmt* statement, std::string_view key, const std::int32_t* intValue,
                              const std::string_view* textValue) {
    constexpr std::size_t Largest = 1u << 30;
    if (key.size() > Largest || (textValue && textValue->size() > Largest)) {
        throw SettingsStoreError("A setting's key or text is too long to store.");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    bool bound = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    if (bound && intValue) bound = sqlite3_bind_int(statement, 2, *intValue) == SQLITE_OK;
    if (bound && textValue) {
        bound = sqlite3_bind_text(statement, 2, textValue->data(), static_cast<int>(textValue->size()),
                                  SQLITE_TRANSIENT) == SQLITE_OK;
    }
    int result = bound ? sqlite3_step(statement) : SQLITE_ERROR;
    std::string message = ErrorText(_db);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) {
        throw SettingsStoreError("The setting \"" + std::string(key) + "\" could not be written to " + _path.string() +
                                 ": " + message);
    }
}

void SqliteSettingsStore::SetInt(std::string_view key, std::int32_t value) {
    Run(_putInt, key, &value, nullptr);
    MemorySettingsStore::SetInt(key, value);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Run(_putText, key, nullptr, &value);
    MemorySettingsStore::SetString(key, value);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    Run(_delete, key, nullptr, nullptr);
    MemorySettingsStore::DeleteKey(key);
}

}  // namespace Vestrel::Engine
