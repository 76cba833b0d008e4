// A settings store held in memory: for tests, and as the cache in front of
// the file-backed store.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/settings/settings_store.h"

namespace Vestrel::Engine {

class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

protected:
    void Put(std::string_view key, Value value);
    void Erase(std::string_view key);
    void ClearAll() { _values.clear(); }

private:
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace Vestrel::Engine
