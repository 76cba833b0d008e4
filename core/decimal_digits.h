// The exact decimal digits of a number and their rounding at a digit position:
// the kernel that every numeric text layout is built on.
#pragma once

#include <cstdint>
#include <string>

namespace Vestrel::Core {

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^scale, where d1d2d3... are
// `digits` (ASCII, no leading or trailing zeros). Zero has no digits and
// scale 0; `negative` then still records the sign of a negative zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// Every digit of the exact binary value of a finite float (at most 112 of
// them), taken from std::to_chars.
DecimalDigits ExactDecimalDigits(float finiteValue);

// The digits of an integer of magnitude `magnitude`.
DecimalDigits ExactDecimalDigits(std::uint32_t magnitude, bool negative);

// Keeps the first `count` digits (count may be zero or negative, meaning a
// position at or left of the first digit) and rounds the exact value half
// away from zero at that position: the dropped part is at least half a unit
// exactly when the first dropped digit is 5 or more, because the digits are
// exact. A carry out of the first digit raises the scale. A result of zero
// keeps `negative`.
void RoundAtDigit(DecimalDigits& number, int count);

}  // namespace Vestrel::Core
