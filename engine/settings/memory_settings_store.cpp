/*
 * Keeps settings in one ordered map whose values are either an integer or a text. Reads look up
 * the key and check the held type; the setters go through Put and DeleteKey through Erase.
 */
#include "engine/settings/memory_settings_store.h"

namespace Vestrel::Engine {

std::int32_t MemorySettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // get_if gives null when the key holds a text, so the wrong type reads as the default instead
    // of throwing.
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void MemorySettingsStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool MemorySettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void MemorySettingsStore::DeleteKey(std::string_view key) { Erase(key); }

void MemorySettingsStore::Put(std::string_view key, Value value) {
    auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the whole variant also switches its type, so an integer can replace a text
        // under the same key.
        found->second = std::move(value);
    }
}

void MemorySettingsStore::Erase(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
}

}  // namespace Vestrel::Engine
