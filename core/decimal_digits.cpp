#include "core/decimal_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Vestrel::Core {

namespace {

// A float's exact expansion has at most 112 significant digits (the smallest
// subnormal, 2^-149, has 105; an odd 24-bit significand times 5^149 at most
// 112), so 119 digits after the point in scientific form is always exact.
constexpr int ExactScientificPrecision = 119;

void StripTrailingZeros(DecimalDigits& number) {
    const auto last = number.digits.find_last_not_of('0');
    number.digits.erase(last == std::string::npos ? 0 : last + 1);
    if (number.digits.empty()) number.scale = 0;
}

}  // namespace

DecimalDigits ExactDecimalDigits(float finiteValue) {
    DecimalDigits number;
    number.negative = std::signbit(finiteValue);
    const float magnitude = std::fabs(finiteValue);
    if (magnitude == 0.0f) return number;

    // "d.ddd...e+XX"
    std::array<char, ExactScientificPrecision + 16> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, ExactScientificPrecision);
    const char* const end = result.ptr;
    const char* cursor = text.data();
    number.digits.push_back(*cursor++);
    if (*cursor == '.') ++cursor;
    while (cursor != end && *cursor != 'e') number.digits.push_back(*cursor++);
    int exponent = 0;
    ++cursor;                            // 'e'
    if (*cursor == '+') ++cursor;        // from_chars takes '-' but not '+'
    std::from_chars(cursor, end, exponent);
    number.scale = exponent + 1;
    StripTrailingZeros(number);
    return number;
}

DecimalDigits ExactDecimalDigits(std::uint32_t magnitude, bool negative) {
    DecimalDigits number;
    number.negative = negative;
    if (magnitude == 0) return number;
    std::array<char, 10> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude);
    number.digits.assign(text.data(), result.ptr);
    number.scale = static_cast<int>(number.digits.size());
    StripTrailingZeros(number);
    return number;
}

void RoundAtDigit(DecimalDigits& number, int count) {
    const int size = static_cast<int>(number.digits.size());
    if (count >= size) return;
    if (count < 0) {  // even the first digit is below half a unit at this position
        number.digits.clear();
        number.scale = 0;
        return;
    }
    const bool roundUp = number.digits[static_cast<std::size_t>(count)] >= '5';
    number.digits.resize(static_cast<std::size_t>(count));
    if (roundUp) {
        while (!number.digits.empty() && number.digits.back() == '9') number.digits.pop_back();
        if (number.digits.empty()) {
            number.digits.push_back('1');
            ++number.scale;
        } else {
            ++number.digits.back();
        }
    }
    StripTrailingZeros(number);
}

}  // namespace Vestrel::Core
