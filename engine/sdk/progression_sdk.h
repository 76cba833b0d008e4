// Stand-in for the progression-analytics SDK: initialisation (idempotent)
// and progression events with a status and a name. Every call is a journal
// record under "progression".
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/sdk/sdk_journal.h"

namespace Vestrel::Engine {

enum class ProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class ProgressionSdk {
public:
    explicit ProgressionSdk(SdkJournal& journal) : _journal(journal) {}

    // A second initialisation is recorded and changes nothing.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    void Event(ProgressionStatus status, std::string_view name);

private:
    SdkJournal& _journal;
    bool _initialized = false;
};

}  // namespace Vestrel::Engine
