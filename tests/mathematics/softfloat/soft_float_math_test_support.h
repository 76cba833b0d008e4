// Helpers shared by the SoftFloatMath tests: distances in units in the last
// place, exact truncation of a double to float, and strided sweeps over the
// 2^32 patterns.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "mathematics/softfloat/soft_float.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics::Testing {

inline std::uint32_t Bits(SoftFloat x) { return x.RawValue(); }
inline bool IsNaNPattern(std::uint32_t raw) { return (raw & 0x7FFFFFFFu) > 0x7F800000u; }

// Position of a non-NaN pattern on the number line, in steps of one float:
// +0 and -0 are both 0, neighbours differ by 1, infinities sit one step past
// the largest finite values.
inline std::int64_t OrderedIndex(std::uint32_t raw) {
    const std::int64_t magnitude = raw & 0x7FFFFFFFu;
    return (raw & 0x80000000u) != 0 ? -magnitude : magnitude;
}

// How many floats apart two non-NaN patterns are.
inline std::int64_t UlpDistance(std::uint32_t a, std::uint32_t b) {
    return std::llabs(OrderedIndex(a) - OrderedIndex(b));
}

// The float nearest to a double (the processor's conversion rounds to
// nearest, ties to even).
inline std::uint32_t NearestFloatBits(double value) { return ToBits(static_cast<float>(value)); }

// The float obtained by truncating the exact value toward zero, with
// magnitudes of 2^128 and above giving a signed infinity (the rule of the
// SoftFloat operators when a result is out of range or subnormal).
inline std::uint32_t TruncatedFloatBits(double value) {
    const std::uint32_t sign = std::signbit(value) ? 0x80000000u : 0u;
    const double magnitude = std::fabs(value);
    if (std::isnan(value)) return 0xFFC00000u;
    if (magnitude >= 0x1p128) return sign | 0x7F800000u;
    if (magnitude < 0x1p-126) {  // subnormal or zero: count whole steps of 2^-149
        return sign | static_cast<std::uint32_t>(std::floor(magnitude * 0x1p149));
    }
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    const auto significand = static_cast<std::uint32_t>(std::floor(fraction * 0x1p24));
    return sign | (static_cast<std::uint32_t>(exponent + 126) << 23) | (significand & 0x7FFFFFu);
}

// Calls visit(raw) for every stride-th pattern from first, wrapping at 2^32,
// and for the special and boundary patterns every sweep should meet.
template <typename Visit>
void SweepPatterns(std::uint32_t stride, Visit visit) {
    constexpr std::uint32_t always[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u, 0x007FFFFFu,
                                        0x00800000u, 0x3F800000u, 0xBF800000u, 0x7F7FFFFFu, 0xFF7FFFFFu,
                                        0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00000u};
    for (const std::uint32_t raw : always) visit(raw);
    for (std::uint64_t raw = 0; raw <= 0xFFFFFFFFull; raw += stride) visit(static_cast<std::uint32_t>(raw));
}

}  // namespace Vestrel::Mathematics::Testing
