/*
 * Turns each progression call into a journal record.
 */
#include "engine/sdk/progression_sdk.h"

#include <string>

namespace Vestrel::Engine {

void ProgressionSdk::Initialize() {
    // Recorded before the flag is set: false on a first call, true after one that succeeded.
    _journal.Append("progression", "initialize", {{"already_initialized", _initialized}});
    _initialized = true;
}

void ProgressionSdk::Event(ProgressionStatus status, std::string_view name) {
    _journal.Append("progression", "event",
                    {{"status", static_cast<std::int32_t>(status)}, {"name", std::string(name)}});
}

}  // namespace Vestrel::Engine
