#include "engine/settings/sqlite_settings_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

#include "engine/log/log_sink.h"

namespace Vestrel::Engine {

namespace {

// The CHECK compares two results of 0 or 1, so a row must fill exactly one value column: 5 with a
// NULL text passes (0 <> 1), while both set or both NULL fails.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL)))";

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Keys and schema names as they appear in messages: quoted, and cut to a few
// dozen bytes (at a character boundary) so that a huge key makes no huge text.
std::string Quoted(std::string_view text) {
    constexpr std::size_t Shown = 64;
    // UTF-8 continuation bytes start with the bits 10, so the loop steps back to the first byte of
    // a character. With a three-byte character at bytes 63 to 65, cut goes from 64 to 63 and that
    // character is left out whole.
    std::size_t cut = std::min(text.size(), Shown);
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    std::string quoted;
    quoted.reserve(cut + 32);
    quoted.append(1, '"').append(text.substr(0, cut));
    if (cut == text.size()) return quoted.append(1, '"');
    return quoted.append("...\" (").append(std::to_string(text.size())).append(" bytes)");
}

// Whether an error says that the file's content is not a settings store. All
// others (busy, locked, permission, read-only, full disk, I/O, memory) say
// only that the file cannot be used now.
bool IsContentError(int code) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX (779)
    // masks to SQLITE_CORRUPT (11).
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a statement of ours does not fit the schema found
            return true;
        default:
            return false;
    }
}

// The objects a store's schema may hold: its table, and what SQLite makes for
// it under the names it keeps for itself (no statement can create those).
bool BelongsToAStore(std::string_view type, std::string_view name) {
    if (type == "table" && name == "settings") return true;
    return (type == "table" || type == "index") && name.starts_with("sqlite_");
}

// The text is fetched before its length because fetching may convert the value and change its byte
// count. The view points into SQLite's memory and ends with the next step or finalise, so callers
// copy what they keep.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Finalises a statement however the block is left.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    // Finalising null does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(handle); }
};

// The files SQLite keeps beside a database while it writes to it.
constexpr const char* CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) { return path += suffix; }

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Renames `from` to `to` unless `to` names a file already; 0, or the
// system's error (EEXIST when `to` was taken).
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a new link fails on a taken name.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The columns of the store's table, as CreateTable declares them. A table of
// another shape cannot serve the store: its writes need the key as the
// primary key (their ON CONFLICT), and a column of another type would store
// values under another affinity (a text "5" kept as the number 5).
struct StoreColumn {
    const char* name;
    const char* type;
    bool primaryKey;
};
constexpr StoreColumn StoreColumns[] = {{"key", "TEXT", true}, {"int_value", "INTEGER", false}, {"text_value", "TEXT", false}};

// How one column of a settings table found in a file differs from the
// store's, or nothing.
std::optional<std::string> ColumnMismatch(std::string_view name, std::string_view type, bool primaryKey) {
    for (const StoreColumn& column : StoreColumns) {
        if (name != column.name) continue;
        if (sqlite3_stricmp(std::string(type).c_str(), column.type) != 0) {
            return "its column " + Quoted(name) + " is declared " + Quoted(type) + ", not " + column.type;
        }
        if (primaryKey != column.primaryKey) {
            return "its column " + Quoted(name) + (column.primaryKey ? " is not" : " is") + " the primary key";
        }
        return std::nullopt;
    }
    return "it has a column " + Quoted(name) + " of its own";
}

// The reason a settings table of another shape is not a store, with what differs.
std::optional<std::string> WrongShape(std::string_view detail) {
    return "its settings table is not of the store's shape (" + std::string(detail) + ")";
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path, LogSink* log,
                                         std::chrono::milliseconds busyTimeout)
    : _path(std::move(path)), _busyTimeout(busyTimeout) {
    std::error_code error;
    if (std::filesystem::is_directory(_path, error)) {
        throw SettingsStoreError("The settings path " + _path.string() + " is a directory, not a file.");
    }
    try {
        if (auto reason = TryOpen()) {
            // Closed before the rename, so that this connection no longer holds the file and
            // TryOpen starts with a null handle.
            Close();
            MoveAside(*reason, log);
            if (auto again = TryOpen()) {
                throw SettingsStoreError("A new settings store could not be made at " + _path.string() + ": " + *again);
            }
        }
        Prepare();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is released
        // here.
        Close();
        throw;
    }
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

std::string SqliteSettingsStore::ContentFault(const std::string& doing) const {
    // The code belongs to the connection's latest call, so ContentFault must come before any other
    // call on it, finalising included. In TryOpen the returned reason is built before the local
    // Statement is destroyed.
    const int code = _db ? sqlite3_errcode(_db) : SQLITE_NOMEM;
    std::string reason = doing + " failed: " + ErrorText(_db);
    if (IsContentError(code)) return reason;
    // The system's word on why a file cannot be opened ("Permission denied").
    if (const int system = _db ? sqlite3_system_errno(_db) : 0; (code & 0xFF) == SQLITE_CANTOPEN && system != 0) {
        reason += " (" + std::generic_category().message(system) + ")";
    }
    std::error_code error;
    // A bare file name has no parent path, so the current folder is checked instead.
    const std::filesystem::path folder = _path.has_parent_path() ? _path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, error)) {
        throw SettingsStoreError("The settings file " + _path.string() + " cannot be made: there is no folder " +
                                 folder.string() + ".");
    }
    throw SettingsStoreError("The settings file " + _path.string() + " cannot be used now (" + reason +
                             "); it was left as it is.");
}

std::optional<std::string> SqliteSettingsStore::TryOpen() {
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return ContentFault("opening it");
    }
    sqlite3_busy_timeout(_db, static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
                                  _busyTimeout.count(), 0, std::numeric_limits<int>::max())));
    {
        Statement check;
        if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check.handle, nullptr) != SQLITE_OK ||
            sqlite3_step(check.handle) != SQLITE_ROW) {
            return ContentFault("checking it");
        }
        if (ColumnText(check.handle, 0) != "ok") return "its integrity check failed";
    }
    if (sqlite3_db_readonly(_db, "main") == 1) {
        throw SettingsStoreError("The settings file " + _path.string() +
                                 " cannot be written (it is read-only); it was left as it is.");
    }
    {
        // Our table, or nothing yet; a database holding anything else belongs to someone else.
        Statement objects;
        if (sqlite3_prepare_v2(_db, "SELECT type, name FROM sqlite_master", -1, &objects.handle, nullptr) != SQLITE_OK) {
            return ContentFault("reading its schema");
        }
        int step;
        while ((step = sqlite3_step(objects.handle)) == SQLITE_ROW) {
            const std::string_view type = ColumnText(objects.handle, 0);
            const std::string_view name = ColumnText(objects.handle, 1);
            if (!BelongsToAStore(type, name)) return "it holds other data (" + std::string(type) + " " + Quoted(name) + ")";
        }
        if (step != SQLITE_DONE) return ContentFault("reading its schema");
    }
    if (auto mismatch = SettingsTableMismatch()) return mismatch;
    if (!Execute(_db, "PRAGMA synchronous = FULL") || !Execute(_db, CreateTable)) {
        return ContentFault("making its settings table");
    }
    Statement rows;
    if (sqlite3_prepare_v2(_db, "SELECT key, int_value, text_value FROM settings ORDER BY key", -1, &rows.handle,
                           nullptr) != SQLITE_OK) {
        return ContentFault("reading its settings");
    }
    int step;
    while ((step = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.handle, 0) != SQLITE_TEXT) return "it holds a key that is not text";
        const std::string_view key = ColumnText(rows.handle, 0);
        int intType = sqlite3_column_type(rows.handle, 1);
        int textType = sqlite3_column_type(rows.handle, 2);
        if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
            sqlite3_int64 value = sqlite3_column_int64(rows.handle, 1);
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                return "the value of " + Quoted(key) + " is outside the 32-bit range";
            }
            Put(key, static_cast<std::int32_t>(value));
        } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
            Put(key, std::string(ColumnText(rows.handle, 2)));
        } else {
            return "the value of " + Quoted(key) + " is neither one integer nor one text";
        }
    }
    if (step != SQLITE_DONE) return ContentFault("reading its settings");
    return std::nullopt;
}

std::optional<std::string> SqliteSettingsStore::SettingsTableMismatch() {
    Statement columns;
    if (sqlite3_prepare_v2(_db, "PRAGMA table_info(settings)", -1, &columns.handle, nullptr) != SQLITE_OK) {
        return ContentFault("reading its settings table");
    }
    std::size_t found = 0;
    int step;
    while ((step = sqlite3_step(columns.handle)) == SQLITE_ROW) {
        // cid, name, type, notnull, dflt_value, pk
        const auto mismatch = ColumnMismatch(ColumnText(columns.handle, 1), ColumnText(columns.handle, 2),
                                             sqlite3_column_int(columns.handle, 5) != 0);
        if (mismatch) return WrongShape(*mismatch);
        ++found;
    }
    if (step != SQLITE_DONE) return ContentFault("reading its settings table");
    if (found != 0 && found != std::size(StoreColumns)) return WrongShape("it lacks some of the store's columns");
    return std::nullopt;
}

void SqliteSettingsStore::Close() {
    sqlite3_finalize(_putInt);
    sqlite3_finalize(_putText);
    sqlite3_finalize(_delete);
    // Nulling the handles makes a second Close harmless, as happens when Prepare fails and the
    // constructor's handler closes again.
    _putInt = _putText = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SqliteSettingsStore::MoveAside(const std::string& reason, LogSink* log) {
    // Whatever was read before the fault came to light is not trusted.
    ClearAll();
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = _path;
        aside += ".damaged-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : CompanionSuffixes) taken = taken || Exists(WithSuffix(aside, suffix));
        if (taken) continue;
        // Never over a file of that name, made meanwhile by another run or anyone else.
        const int error = RenameWithoutReplacing(_path, aside);
        if (error == 0) break;
        if (error == EEXIST) continue;
        throw SettingsStoreError("The settings file " + _path.string() + " is not a readable store (" + reason +
                                 ") and could not be moved aside: " + std::generic_category().message(error));
    }
    // A journal left beside the damaged file belongs to it.
    for (const char* suffix : CompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(_path, suffix);
        if (Exists(companion)) RenameWithoutReplacing(companion, WithSuffix(aside, suffix));
    }
    _recoveryReport = "The settings file " + _path.string() + " is not a readable store (" + reason +
                      "); it was moved to " + aside.string() + " and a new store was made.";
    if (log) log->Error(*_recoveryReport);
}

void SqliteSettingsStore::Prepare() {
    // Each upsert sets the other value column to NULL, so a key that changes type still satisfies
    // the table's CHECK.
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
    // At most 2^30 bytes, which keeps the casts to int below in range.
    constexpr std::size_t Largest = 1u << 30;
    if (key.size() > Largest || (textValue && textValue->size() > Largest)) {
        throw SettingsStoreError("A setting's key or text is too long to store.");
    }
    // A statement must be reset before it takes new bindings; clearing them drops the values of
    // the previous run.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    bool bound = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    // DeleteKey passes neither value, so only its key is bound.
    if (bound && intValue) bound = sqlite3_bind_int(statement, 2, *intValue) == SQLITE_OK;
    if (bound && textValue) {
        bound = sqlite3_bind_text(statement, 2, textValue->data(), static_cast<int>(textValue->size()),
                                  SQLITE_TRANSIENT) == SQLITE_OK;
    }
    int result = bound ? sqlite3_step(statement) : SQLITE_ERROR;
    // The message is copied before the reset, which can change the connection's error. The reset
    // then ends the statement, so it holds no lock between writes.
    std::string message = ErrorText(_db);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) {
        throw SettingsStoreError("The setting " + Quoted(key) + " could not be written to " + _path.string() + ": " +
                                 message);
    }
}

void SqliteSettingsStore::SetInt(std::string_view key, std::int32_t value) {
    // The database goes first: if Run throws, the map still has the old value and the two agree.
    Run(_putInt, key, &value, nullptr);
    MemorySettingsStore::SetInt(key, value);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Run(_putText, key, nullptr, &value);
    MemorySettingsStore::SetString(key, value);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    // Deleting a key that has no row also ends in SQLITE_DONE, so it is not an error.
    Run(_delete, key, nullptr, nullptr);
    MemorySettingsStore::DeleteKey(key);
}

}  // namespace Vestrel::Engine
