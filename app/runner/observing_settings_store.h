// The runner's settings store: the SQLite store, with a listener told of each
// write only after the write returned (so it is on disk), and a sticky
// failure. Game code writes from inside engine hooks, which swallow
// exceptions; the runner reads Failure() after every frame instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/settings/sqlite_settings_store.h"

namespace Vestrel::Runner {

// One write the store acknowledged: a key set to a value, or deleted.
struct StoredWrite {
    std::string key;
    // Empty (monostate) for a deleted key.
    std::variant<std::monostate, std::int32_t, std::string> value;
};

class ObservingSettingsStore : public Engine::SettingsStore {
public:
    using Listener = std::function<void(const StoredWrite&)>;

    explicit ObservingSettingsStore(std::unique_ptr<Engine::SqliteSettingsStore> store);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    // Called after each acknowledged write; one listener.
    void SetListener(Listener listener) { _listener = std::move(listener); }
    // The first write that failed; writes after it still go to the store.
    const std::optional<std::string>& Failure() const { return _failure; }

private:
    template <class Write>
    void Observe(StoredWrite acknowledged, Write write);

    std::unique_ptr<Engine::SqliteSettingsStore> _store;
    Listener _listener;
    std::optional<std::string> _failure;
};

}  // namespace Vestrel::Runner
