// The exact rule that reproduces SoftFloat +, * and / from the exact value:
//   + : operands more than 25 exponent fields apart give the larger one;
//       otherwise, with g = 2^(max(e(p), 1) - 156), S = floor((a + b) / g)
//       (exact in double); S = 0 gives +0, else S * g narrowed toward zero.
//   * : with u = 2^(Ea + Eb - 277), floor(a * b / u) * u narrowed toward
//       zero (a * b is exact in double).
//   / : the processor's quotient toward zero, with the lowest bit cleared
//       when the dividend's significand is below the divisor's and the
//       result is normal.
// Magnitudes of 2^128 and up give a signed infinity. The narrowing runs on
// the processor, so a file using it is built with -frounding-math and calls
// it under Testing::RoundTowardZeroScope. Finite operands only.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "tests/mathematics/softfloat/processor_oracle.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics::Testing {

inline constexpr double TwoTo128 = 0x1p128;

inline std::uint32_t Field(std::uint32_t raw) { return (raw >> 23) & 0xFFu; }
inline std::uint32_t SignedInfinity(double sign) { return std::signbit(sign) ? 0xFF800000u : 0x7F800000u; }

// The exponent of the normalised 24-bit significand: the field, or for a
// subnormal 9 minus its fraction's leading zeros.
inline int NormalisedExponent(std::uint32_t raw) {
    const std::uint32_t fraction = raw & 0x7FFFFFu;
    return Field(raw) != 0 ? static_cast<int>(Field(raw)) : 9 - std::countl_zero(fraction);
}
inline std::uint32_t NormalisedSignificand(std::uint32_t raw) {
    const std::uint32_t fraction = raw & 0x7FFFFFu;
    return Field(raw) != 0 ? (fraction | 0x800000u) : fraction << (std::countl_zero(fraction) - 8);
}

// floor(value / 2^exponent) * 2^exponent, narrowed toward zero.
inline std::uint32_t FloorThenNarrow(double value, int exponent) {
    const double floored = std::ldexp(std::floor(std::ldexp(value, -exponent)), exponent);
    if (std::fabs(floored) >= TwoTo128) return SignedInfinity(floored);
    return ToBits(Testing::ProcessorNarrow(floored));
}

inline std::uint32_t ExpectedSum(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t p = Field(a) >= Field(b) ? a : b;
    const std::uint32_t q = Field(a) >= Field(b) ? b : a;
    if (Field(p) - Field(q) > 25) return p;
    const int granule = static_cast<int>(std::max(Field(p), 1u)) - 156;
    const double exact = static_cast<double>(ToFloat(a)) + static_cast<double>(ToFloat(b));
    if (std::floor(std::ldexp(exact, -granule)) == 0.0) return 0;
    return FloorThenNarrow(exact, granule);
}

inline std::uint32_t ExpectedProduct(std::uint32_t a, std::uint32_t b) {
    const double exact = static_cast<double>(ToFloat(a)) * static_cast<double>(ToFloat(b));
    return FloorThenNarrow(exact, NormalisedExponent(a) + NormalisedExponent(b) - 277);
}

inline std::uint32_t ExpectedQuotient(std::uint32_t a, std::uint32_t b) {
    const double wide = Testing::ProcessorDivideDouble(ToFloat(a), ToFloat(b));
    if (std::fabs(wide) >= TwoTo128) return SignedInfinity(wide);
    std::uint32_t result = ToBits(Testing::ProcessorDivide(ToFloat(a), ToFloat(b)));
    if (NormalisedSignificand(a) < NormalisedSignificand(b) && Field(result) != 0) result &= ~1u;
    return result;
}

}  // namespace Vestrel::Mathematics::Testing
