/*
 * Formats 32-bit floats and integers by parsing the format string, rejecting letters the type does
 * not take, and then choosing a route. Floats settle NaN and the infinities first, send R to a
 * search for digits that read back, and pass the rest to LayOutDecimal. Both integer types meet in
 * FormatInteger, which writes X, D and plain G straight from std::to_chars and uses the decimal
 * layouts for everything else.
 */
#include "core/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "core/decimal_digits.h"
#include "core/number_layout.h"
#include "core/numeric_format_string.h"

namespace Vestrel::Core {

namespace {

constexpr int SingleGeneralDigits = 7;
// Nine significant digits are enough to identify any 32-bit float, so the second attempt in
// FormatRoundTrip needs no check.
constexpr int SingleRoundTripDigits = 9;

// True when the rounded digits read back (round to nearest, as std::from_chars
// reads) as exactly `magnitude`.
bool ReadsBackAs(const DecimalDigits& rounded, float magnitude) {
    // Without digits the text built below would start at the "e" and fail to parse.
    if (rounded.digits.empty()) return magnitude == 0.0f;
    std::string text = rounded.digits + "e";
    char exponent[12];
    // The digits are written as a whole number, so the exponent drops by their count: 0.125 has
    // digits 125 and scale 0, which gives "125e-3".
    const auto written = std::to_chars(exponent, exponent + sizeof exponent,
                                       rounded.scale - static_cast<int>(rounded.digits.size()));
    text.append(exponent, written.ptr);
    float parsed = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc()) return false;  // out of range
    return std::bit_cast<std::uint32_t>(parsed) == std::bit_cast<std::uint32_t>(magnitude);
}

std::string FormatRoundTrip(float value, const NumericFormatString& format, const FormatProvider& provider) {
    const char exponentLetter = format.lowerCase ? 'e' : 'E';
    const DecimalDigits exact = ExactDecimalDigits(value);
    DecimalDigits rounded = exact;
    RoundAtDigit(rounded, SingleGeneralDigits);
    // The text that is read back carries no sign, so the comparison needs the absolute value.
    // 16777216 fails here, because seven digits give 16777220, a different float, and it is
    // printed with nine as "16777216".
    if (ReadsBackAs(rounded, std::fabs(value))) {
        return LayOutGeneral(rounded, SingleGeneralDigits, exponentLetter, provider);
    }
    // Starts again from the exact digits, since those dropped by the first rounding are needed
    // now.
    rounded = exact;
    RoundAtDigit(rounded, SingleRoundTripDigits);
    return LayOutGeneral(rounded, SingleRoundTripDigits, exponentLetter, provider);
}

// An absent precision arrives as -1 and adds nothing.
std::string ZeroPadded(std::string digits, int minDigits) {
    const auto count = static_cast<int>(digits.size());
    if (count < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits - count), '0');
    return digits;
}

// Signed or unsigned 32-bit integers share one path: the magnitude, the sign,
// and the two's-complement bits for X.
std::string FormatInteger(std::uint32_t magnitude, bool negative, std::uint32_t bits, std::string_view format,
                          std::string_view typeName, const FormatProvider& provider) {
    const NumericFormatString parsed = ParseNumericFormatString(format);
    RejectUnsupportedLetter(parsed, format, typeName, "DXGFNEP");

    if (parsed.letter == 'X') {
        // Eight characters hold all 32 bits in hex; std::to_chars adds no terminator, so the
        // string is built from the end pointer.
        char text[8];
        const auto result = std::to_chars(text, text + sizeof text, bits, 16);
        std::string hex(text, result.ptr);
        if (!parsed.lowerCase) {
            for (char& digit : hex) {
                // std::to_chars writes a to f in lower case; the characters 0 to 9 sort below 'a'
                // and stay as they are.
                if (digit >= 'a') digit = static_cast<char>(digit - 'a' + 'A');
            }
        }
        return ZeroPadded(std::move(hex), parsed.precision);
    }
    if (parsed.letter == 'D' || (parsed.letter == 'G' && parsed.precision <= 0)) {
        // Ten characters fit the largest magnitude, 4294967295.
        char text[10];
        const auto result = std::to_chars(text, text + sizeof text, magnitude);
        const int minDigits = parsed.letter == 'D' ? parsed.precision : 0;
        // Padding comes before the sign, so the minimum counts digits only: -5 under "D3" is
        // "-005".
        std::string digits = ZeroPadded(std::string(text, result.ptr), minDigits);
        return negative ? provider.NegativeSign + digits : digits;
    }
    // G reaches here only with a precision, so the default digit count is unused.
    return LayOutDecimal(ExactDecimalDigits(magnitude, negative), parsed, 0, provider);
}

}  // namespace

std::string FormatSingle(float value, std::string_view format, const FormatProvider& provider) {
    const NumericFormatString parsed = ParseNumericFormatString(format);
    RejectUnsupportedLetter(parsed, format, "a 32-bit float", "GRFENP");

    if (std::isnan(value)) return provider.NaNSymbol;
    if (std::isinf(value)) return value < 0.0f ? provider.NegativeInfinitySymbol : provider.PositiveInfinitySymbol;
    // R has to leave here, as LayOutDecimal has no case for it and would return an empty string.
    if (parsed.letter == 'R') return FormatRoundTrip(value, parsed, provider);
    return LayOutDecimal(ExactDecimalDigits(value), parsed, SingleGeneralDigits, provider);
}

std::string FormatInt32(std::int32_t value, std::string_view format, const FormatProvider& provider) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Negating in unsigned arithmetic is defined for the lowest value too: -2147483648 gives
    // 2147483648, which a signed 32-bit integer cannot hold.
    const std::uint32_t magnitude = value < 0 ? 0u - bits : bits;
    return FormatInteger(magnitude, value < 0, bits, format, "a 32-bit signed integer", provider);
}

std::string FormatUInt32(std::uint32_t value, std::string_view format, const FormatProvider& provider) {
    return FormatInteger(value, false, value, format, "a 32-bit unsigned integer", provider);
}

}  // namespace Vestrel::Core
