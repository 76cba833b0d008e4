// The key-value settings store: integer and text values under text keys.
//
// A key holds one typed value: setting an int replaces a text under the same
// key and the other way round, and reading a key as the other type gives the
// default. Reading a default never writes it. Every write is durable when the
// call returns (a store that cannot make it so throws SettingsStoreError).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vestrel::Engine {

class SettingsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace Vestrel::Engine
