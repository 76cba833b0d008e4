// The settings store of real runs: a SQLite file, read whole when opened and
// written through on every change. Keys and values only ever travel as bound
// statement parameters.
//
// Each write is its own transaction with full synchronisation, so it is on
// disk when the call returns; a write that fails throws SettingsStoreError and
// changes nothing.
//
// A file that SQLite reads and finds not to be a store (not a database,
// damaged, holding other data, or a settings table of another shape) is
// never overwritten: it is renamed to "<name>.damaged-<n>" (the first n that
// names no file; the rename never replaces one), a fresh store is made in its
// place, and RecoveryReport() says what happened (the text also goes to the
// log given). A file that cannot be read or written just now (held by
// another connection past the busy timeout, locked, not permitted, read-only,
// on a full disk, failing I/O) says nothing about its content: the
// constructor throws SettingsStoreError and leaves the file as it is.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/settings/memory_settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Vestrel::Engine {

class LogSink;

class SqliteSettingsStore : public MemorySettingsStore {
public:
    // How long a statement waits for another connection's lock before it fails.
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};

    // Throws SettingsStoreError when the file cannot be used now, or is not a
    // store and cannot be moved aside.
    explicit SqliteSettingsStore(std::filesystem::path path, LogSink* log = nullptr,
                                 std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;
    ~SqliteSettingsStore() override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    const std::filesystem::path& Path() const { return _path; }
    // Set when the file found at the path was moved aside.
    const std::optional<std::string>& RecoveryReport() const { return _recoveryReport; }

private:
    // Opens the file and loads it; returns the reason when it is not a
    // readable store, and throws when it cannot be used now.
    std::optional<std::string> TryOpen();
    // The reason the file is not a store, when SQLite's last error (met while
    // `doing`) is about the file's content; for any other error throws
    // SettingsStoreError.
    std::string ContentFault(const std::string& doing) const;
    // The reason the file's settings table, when it has one, cannot serve
    // the store (another set of columns, another column type, the key not
    // the primary key).
    std::optional<std::string> SettingsTableMismatch();
    void Close();
    void MoveAside(const std::string& reason, LogSink* log);
    void Prepare();
    void Run(sqlite3_stmt* statement, std::string_view key, const std::int32_t* intValue,
             const std::string_view* textValue);

    std::filesystem::path _path;
    std::chrono::milliseconds _busyTimeout;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _putInt = nullptr;
    sqlite3_stmt* _putText = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::optional<std::string> _recoveryReport;
};

}  // namespace Vestrel::Engine
