/*
 * Turns a decimal number, held as significant digits plus a scale, into text. The scale places the
 * decimal point: 1234.5 is the digits 12345 with scale 4, and 0.05 is the digit 5 with scale -1.
 * LayOutDecimal rounds its own copy first and then hands it to the layout for the format letter,
 * because the layouts only place digits and never round. They append sign, digits and exponent
 * from left to right, reading digits through DigitAt. LayOutGeneral can also be called directly
 * with digits the caller has rounded.
 */
#include "core/number_layout.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace Vestrel::Core {

namespace {

constexpr int DefaultDecimals = 2;            // F, N and P
constexpr int DefaultScientificDecimals = 6;  // E
constexpr int GeneralExponentDigits = 2;
constexpr int ScientificExponentDigits = 3;

// Digit `index` of the number (0 is the first significant digit), '0' outside
// the stored digits.
char DigitAt(const DecimalDigits& number, int index) {
    // Negative indexes are the zeros between the decimal point and the first digit: 0.05 has scale
    // -1, so its decimals are read from indexes -1 and 0, giving "05".
    if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
    return number.digits[static_cast<std::size_t>(index)];
}

void AppendSign(std::string& text, const DecimalDigits& number, const FormatProvider& provider) {
    if (number.negative) text += provider.NegativeSign;
}

// Pads to minDigits but never cuts: exponent 7 becomes "+07" with two digits and "+007" with
// three.
void AppendExponent(std::string& text, int exponent, char letter, int minDigits, const FormatProvider& provider) {
    text += letter;
    text += exponent < 0 ? provider.NegativeSign : std::string("+");
    std::array<char, 12> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), exponent < 0 ? -exponent : exponent);
    const auto count = static_cast<int>(result.ptr - digits.data());
    if (count < minDigits) text.append(static_cast<std::size_t>(minDigits - count), '0');
    text.append(digits.data(), result.ptr);
}

// The integer part ("0" when there is none), with a group separator every
// three digits when `grouped`.
void AppendIntegerPart(std::string& text, const DecimalDigits& number, bool grouped, const FormatProvider& provider) {
    if (number.scale <= 0) {
        text += '0';
        return;
    }
    for (int index = 0; index < number.scale; ++index) {
        // scale - index is the number of integer digits still to write, so groups are counted from
        // the decimal point: 1234 has scale 4 and gets its separator at index 1.
        if (grouped && index > 0 && (number.scale - index) % 3 == 0) text += provider.GroupSeparator;
        text += DigitAt(number, index);
    }
}

std::string LayOutFixed(const DecimalDigits& number, int decimals, bool grouped, const FormatProvider& provider) {
    std::string text;
    AppendSign(text, number, provider);
    AppendIntegerPart(text, number, grouped, provider);
    if (decimals > 0) {
        text += provider.DecimalSeparator;
        for (int k = 0; k < decimals; ++k) text += DigitAt(number, number.scale + k);
    }
    return text;
}

std::string LayOutScientific(const DecimalDigits& number, int decimals, char exponentLetter,
                             const FormatProvider& provider) {
    std::string text;
    AppendSign(text, number, provider);
    text += DigitAt(number, 0);
    if (decimals > 0) {
        text += provider.DecimalSeparator;
        for (int k = 1; k <= decimals; ++k) text += DigitAt(number, k);
    }
    // Zero has no first significant digit, so its exponent is set to 0 instead of being derived
    // from the scale.
    const int exponent = number.digits.empty() ? 0 : number.scale - 1;
    AppendExponent(text, exponent, exponentLetter, ScientificExponentDigits, provider);
    return text;
}

}  // namespace

std::string LayOutGeneral(const DecimalDigits& rounded, int maxDigits, char exponentLetter,
                          const FormatProvider& provider) {
    // The first digit's decimal exponent is scale - 1: scientific when it is
    // -5 or less, or maxDigits or more.
    const bool scientific = !rounded.digits.empty() && (rounded.scale > maxDigits || rounded.scale < -3);
    // Zero or negative for fixed-point values below 1; the negative count is then the number of
    // zeros needed after the separator. 0.0001 has scale -3, so three zeros come before its digit
    // 1.
    const int integerDigits = scientific ? 1 : rounded.scale;
    const int digitCount = static_cast<int>(rounded.digits.size());

    std::string text;
    AppendSign(text, rounded, provider);
    if (integerDigits > 0) {
        for (int index = 0; index < integerDigits; ++index) text += DigitAt(rounded, index);
    } else {
        text += '0';
    }
    // Only stored digits are written, with no padding, so a number whose digits all fit in the
    // integer part gets no separator.
    if (digitCount > integerDigits) {
        text += provider.DecimalSeparator;
        for (int index = integerDigits < 0 ? integerDigits : 0; index < 0; ++index) text += '0';
        for (int index = integerDigits < 0 ? 0 : integerDigits; index < digitCount; ++index) {
            text += DigitAt(rounded, index);
        }
    }
    if (scientific) AppendExponent(text, rounded.scale - 1, exponentLetter, GeneralExponentDigits, provider);
    return text;
}

std::string LayOutDecimal(DecimalDigits exact, const NumericFormatString& format, int generalDigits,
                          const FormatProvider& provider) {
    const char exponentLetter = format.lowerCase ? 'e' : 'E';
    switch (format.letter) {
        case 'G': {
            // Unlike PrecisionOr, this also replaces an explicit 0, so "G0" acts as "G" while "F0"
            // keeps its 0.
            const int digits = format.precision > 0 ? format.precision : generalDigits;
            // Rounding must come before LayOutGeneral picks the notation, since a carry can
            // lengthen the number: 999.6 under "G3" becomes 1000, whose scale 4 exceeds 3, and
            // prints as "1E+03".
            RoundAtDigit(exact, digits);
            return LayOutGeneral(exact, digits, exponentLetter, provider);
        }
        case 'F':
        case 'N': {
            const int decimals = format.PrecisionOr(DefaultDecimals);
            // The digits kept are the integer digits plus the decimals: 1234.5 under "F2" keeps 4
            // + 2. The sum can be zero or negative for small values, as for 0.001 with scale -2.
            RoundAtDigit(exact, exact.scale + decimals);
            return LayOutFixed(exact, decimals, format.letter == 'N', provider);
        }
        case 'E': {
            const int decimals = format.PrecisionOr(DefaultScientificDecimals);
            // One digit stands before the separator, hence the extra one.
            RoundAtDigit(exact, decimals + 1);
            return LayOutScientific(exact, decimals, exponentLetter, provider);
        }
        case 'P': {
            const int decimals = format.PrecisionOr(DefaultDecimals);
            // Raising the scale by 2 multiplies by 100 without touching the digits, and must
            // precede the rounding so that decimals count from the new point: 0.125 under "P1"
            // goes from scale 0 to 2 and keeps three digits. Zero is left alone, as a scale of 2
            // would print its integer part as "00".
            if (!exact.digits.empty()) exact.scale += 2;
            RoundAtDigit(exact, exact.scale + decimals);
            return LayOutFixed(exact, decimals, true, provider) + " " + provider.PercentSymbol;
        }
        default:
            return {};  // callers pass only the letters above
    }
}

}  // namespace Vestrel::Core
