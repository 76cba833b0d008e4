/*
 * Passes reads straight to the SQLite store and sends each write through one shared path, which
 * records a failure or tells the listener.
 */
#include "app/runner/observing_settings_store.h"

#include <utility>

namespace Vestrel::Runner {

ObservingSettingsStore::ObservingSettingsStore(std::unique_ptr<Engine::SqliteSettingsStore> store)
    : _store(std::move(store)) {}

template <class Write>
void ObservingSettingsStore::Observe(StoredWrite acknowledged, Write write) {
    try {
        write();
    } catch (const Engine::SettingsStoreError& error) {
        // Keeps the first reason only, then throws on, so the calling code still learns that its
        // own write failed.
        if (!_failure) _failure = error.what();
        throw;
    }
    // Outside the try block, so an exception from the listener is not recorded as a store failure.
    if (_listener) _listener(acknowledged);
}

std::int32_t ObservingSettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return _store->GetInt(key, defaultValue);
}

void ObservingSettingsStore::SetInt(std::string_view key, std::int32_t value) {
    Observe({std::string(key), value}, [&] { _store->SetInt(key, value); });
}

std::string ObservingSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _store->GetString(key, defaultValue);
}

void ObservingSettingsStore::SetString(std::string_view key, std::string_view value) {
    Observe({std::string(key), std::string(value)}, [&] { _store->SetString(key, value); });
}

bool ObservingSettingsStore::HasKey(std::string_view key) const { return _store->HasKey(key); }

void ObservingSettingsStore::DeleteKey(std::string_view key) {
    // The monostate tells the listener of a deletion, as distinct from a stored zero or empty
    // text.
    Observe({std::string(key), std::monostate{}}, [&] { _store->DeleteKey(key); });
}

}  // namespace Vestrel::Runner
