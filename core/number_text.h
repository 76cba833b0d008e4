// Text of 32-bit floats and integers under .NET-style standard numeric format
// strings: a letter, optionally followed by a precision ("G", "F2", "X8").
// An empty format is the general format. Any other format string throws
// FormatException and produces no text. Digits come from std::to_chars, so the
// C locale never leaks in; signs and separators come from the FormatProvider.
//
// Floats: G (default, at most 7 significant digits), R (round trip: 7 digits,
// or 9 when 7 do not read back to the same float), F, E, N, P.
// Integers: D, X, G, F, N, E, P.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format_provider.h"

namespace Vestrel::Core {

std::string FormatSingle(float value, std::string_view format, const FormatProvider& provider);
std::string FormatInt32(std::int32_t value, std::string_view format, const FormatProvider& provider);
std::string FormatUInt32(std::uint32_t value, std::string_view format, const FormatProvider& provider);

inline std::string FormatSingle(float value, std::string_view format = {}) {
    return FormatSingle(value, format, FormatProvider::Current());
}
inline std::string FormatInt32(std::int32_t value, std::string_view format = {}) {
    return FormatInt32(value, format, FormatProvider::Current());
}
inline std::string FormatUInt32(std::uint32_t value, std::string_view format = {}) {
    return FormatUInt32(value, format, FormatProvider::Current());
}

}  // namespace Vestrel::Core
