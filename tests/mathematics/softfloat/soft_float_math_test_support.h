// Helpers shared by the SoftFloatMath tests: distances in units in the last
// place, exact truncation of a double to float, strided sweeps over the 2^32
// patterns, tables of edge cases checked bit for bit, and sweeps and random
// pairs within a number of units of a double-precision reference.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <span>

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

// One edge case of a one-operand function: input and result as raw patterns.
struct UnaryCase {
    std::uint32_t input, expected;
};

inline void ExpectUnary(const char* name, SoftFloat (*function)(SoftFloat), std::initializer_list<UnaryCase> cases) {
    for (const UnaryCase& c : cases) {
        EXPECT_EQ(Bits(function(Raw(c.input))), c.expected) << std::hex << name << "(0x" << c.input << ")";
    }
}

// One edge case of a two-operand function, operands in call order.
struct BinaryCase {
    std::uint32_t first, second;
    std::uint32_t expected;
};

inline void ExpectBinary(const char* name, SoftFloat (*function)(SoftFloat, SoftFloat),
                         std::span<const BinaryCase> cases) {
    for (const BinaryCase& c : cases) {
        EXPECT_EQ(Bits(function(Raw(c.first), Raw(c.second))), c.expected)
            << std::hex << name << "(0x" << c.first << ", 0x" << c.second << ")";
    }
}

// A one-operand function beside its double-precision C library reference.
struct Accuracy {
    const char* name;
    SoftFloat (*soft)(SoftFloat);
    double (*reference)(double);
};

// Every stride-th finite pattern whose reference is a number: the result is
// within `ulps` of the reference rounded to float (an infinity counts as the
// step past MaxValue, so overflow at the edge is measured too).
inline void ExpectWithinUlps(const Accuracy& function, std::int64_t ulps, std::uint32_t stride) {
    int failures = 0;
    std::int64_t worst = 0;
    SweepPatterns(stride, [&](std::uint32_t raw) {
        const double exact = function.reference(static_cast<double>(ToFloat(raw)));
        if (IsNaNPattern(raw) || std::isnan(exact)) return;
        const std::uint32_t actual = Bits(function.soft(Raw(raw)));
        const std::uint32_t expected = NearestFloatBits(exact);
        const std::int64_t distance = IsNaNPattern(actual) ? INT64_MAX : UlpDistance(actual, expected);
        worst = std::max(worst, distance);
        if (distance > ulps && ++failures <= 5) {
            ADD_FAILURE() << std::hex << function.name << "(0x" << raw << ") = 0x" << actual << ", nearest 0x"
                          << expected << std::dec << " (" << distance << " ulp)";
        }
    });
    EXPECT_EQ(failures, 0) << function.name << ": worst " << worst << " ulp";
}

// `count` random pairs of finite operands, in call order, each result within
// `ulps` of the double-precision reference rounded to float. Every other
// second operand has its exponent moved to within 30 of the first's (clamped
// to the finite range), so that nearby magnitudes are met as often as far ones.
inline void ExpectRandomPairsWithinUlps(const char* name, SoftFloat (*soft)(SoftFloat, SoftFloat),
                                        double (*reference)(double, double), std::int64_t ulps, std::uint64_t seed,
                                        int count) {
    RandomBits random(seed);
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t first = random.FiniteWithExponent(0, 254);
        std::uint32_t second = random.FiniteWithExponent(0, 254);
        if ((i & 1) != 0) {
            const auto exponent = static_cast<std::int32_t>((first >> 23) & 0xFFu) +
                                  static_cast<std::int32_t>(random.Between(0, 60)) - 30;
            second = (second & 0x807FFFFFu) | (static_cast<std::uint32_t>(std::clamp(exponent, 0, 254)) << 23);
        }
        const std::uint32_t actual = Bits(soft(Raw(first), Raw(second)));
        const std::uint32_t expected =
            NearestFloatBits(reference(static_cast<double>(ToFloat(first)), static_cast<double>(ToFloat(second))));
        if (UlpDistance(actual, expected) > ulps && ++failures <= 5) {
            ADD_FAILURE() << std::hex << name << "(0x" << first << ", 0x" << second << ") = 0x" << actual
                          << ", nearest 0x" << expected;
        }
    }
    EXPECT_EQ(failures, 0) << name;
}

}  // namespace Vestrel::Mathematics::Testing
