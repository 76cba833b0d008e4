// One entry of the SDK journal: which stand-in was called, with what, and
// when (sequence number, frame and scaled game time of the world).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Vestrel::Engine {

// A parameter value of the event SDK: a 32-bit integer or a text.
using EventValue = std::variant<std::int32_t, std::string>;

struct EventParameter {
    std::string key;
    EventValue value;
};

// Event parameters in the order they were added.
using EventParameters = std::vector<EventParameter>;

// A field of a journal record.
using SdkValue = std::variant<bool, std::int32_t, std::string, EventParameters>;

struct SdkField {
    std::string key;
    SdkValue value;
};

using SdkFields = std::vector<SdkField>;

struct SdkRecord {
    std::uint64_t seq = 0;       // 1 for the first record of a journal
    std::int64_t frame = 0;      // the world's frame count at the call
    std::int64_t timeTicks = 0;  // scaled game time since start, in clock ticks
    std::string sdk;             // "social", "progression", "events" or "log"
    std::string call;            // the stand-in's operation, e.g. "report"
    SdkFields fields;

    // The field under key, or nullptr.
    const SdkValue* Field(std::string_view key) const {
        for (const SdkField& field : fields) {
            if (field.key == key) return &field.value;
        }
        return nullptr;
    }
};

}  // namespace Vestrel::Engine
