// Text of 32-bit floats and integers under .NET-style standard numeric format
// strings: a letter, optionally followed by a precision of one or two digits
// ("G", "F2", "X8"). Letters are case-insensitive; lower-case 'x' writes
// lower-case hex digits and lower-case 'e', 'g', 'r' a lower-case exponent
// letter. An empty format is the general format. Digits come from
// std::to_chars, so the C locale never leaks in; signs, separators and the
// NaN and infinity symbols come from the FormatProvider.
//
// Floats: G (default: at most 7 significant digits; precision p gives p
// digits), R (round trip: 7 digits, or 9 when 7 do not read back to the same
// float; a precision is accepted and ignored), F (default 2 decimals), E
// (default 6 decimals), N (as F, grouped), P (times 100, grouped, " %").
// Integers (signed and unsigned): D (minimum digit count), X (hex of the 32
// bits, minimum digit count), G (as D; with a precision, that many
// significant digits), F, N, E, P as for floats.
//
// Layouts, for the invariant culture:
//   16777216f "G" -> "1.677722E+07"   0.00001f "G" -> "1E-05"   0.0001f -> "0.0001"
//   1234.5f "E" -> "1.234500E+003"    1234.5f "N" -> "1,234.50"  0.125f "P1" -> "12.5 %"
//   -1 "X" -> "FFFFFFFF"              5 "D3" -> "005"            1234567 "G3" -> "1.23E+06"
//
// Decisions:
// - Rounding: the digits are those of the float's exact binary value (0.1f
//   under "F10" is "0.1000000015"), rounded once, half away from zero, at the
//   last digit shown: 0.125f under "F2" is "0.13", -0.125f is "-0.13", 2.5f
//   under "F0" is "3", 2.675f (really 2.67499995...) under "F2" is "2.67".
// - Negative zero: a float's sign is its sign bit, so -0 prints "-0" ("-0.00"
//   under "F2"), and so does a negative value that rounds to zero: -0.001f
//   under "F2" is "-0.00".
// - NaN and the infinities print as the provider's NaNSymbol,
//   PositiveInfinitySymbol and NegativeInfinitySymbol under every format.
// - Errors: a format string that is not a letter plus at most two digits, or
//   whose letter the type does not support (D or X for floats, R for integers,
//   custom patterns, currency), throws FormatException, also for NaN and the
//   infinities, and no text is produced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format_provider.h"

namespace Vestrel::Core {

std::string FormatSingle(float value, std::string_view format, const FormatProvider& provider);
std::string FormatInt32(std::int32_t value, std::string_view format, const FormatProvider& provider);
std::string FormatUInt32(std::uint32_t value, std::string_view format, const FormatProvider& provider);

// The same in the calling thread's current culture.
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
