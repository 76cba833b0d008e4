// Sqrt: the edge cases as raw patterns, and the processor's correctly rounded
// single-precision square root as the oracle on every significand and on a
// large random sample. (All 2^32 patterns: the separate long check.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/softfloat/soft_float_math_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using namespace Testing;

// What the processor gives, except that every NaN result is the canonical one.
std::uint32_t ProcessorSqrt(std::uint32_t raw) {
    const std::uint32_t root = ToBits(std::sqrt(ToFloat(raw)));
    return IsNaNPattern(root) ? 0xFFC00000u : root;
}

TEST(SoftFloatSqrt, EdgeCases) {
    const struct {
        std::uint32_t input, expected;
    } cases[] = {
        {0x40800000u, 0x40000000u},  // 4 -> 2
        {0x40000000u, 0x3FB504F3u},  // 2
        {0x00000000u, 0x00000000u},  // +0
        {0x80000000u, 0x80000000u},  // -0
        {0xBF800000u, 0xFFC00000u},  // -1
        {0x80000001u, 0xFFC00000u},  // negative subnormal
        {0x7F800000u, 0x7F800000u},  // +inf
        {0xFF800000u, 0xFFC00000u},  // -inf
        {0x7FC00001u, 0xFFC00000u},  // NaN
        {0x00000001u, 0x1A3504F3u},  // smallest subnormal: 2^-74.5 rounded
        {0x007FFFFFu, 0x1FFFFFFFu},  // largest subnormal
        {0x7F7FFFFFu, 0x5F7FFFFFu},  // MaxValue
        {0x3F800000u, 0x3F800000u},  // 1
        {0x3F7FFFFFu, 0x3F7FFFFFu},  // 1 - 2^-24: the root is just below the midpoint under 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bits(SoftFloatMath::Sqrt(Raw(c.input))), c.expected) << std::hex << "Sqrt(0x" << c.input << ")";
    }
}

// Every exponent goes through the same integer root of the significand (made
// even-exponent first), so the two exponents 127 and 128 try every
// significand the root ever sees.
TEST(SoftFloatSqrt, IsExactlyRoundedForEverySignificand) {
    int failures = 0;
    for (std::uint32_t raw = 0x3F800000u; raw < 0x40800000u; ++raw) {
        const std::uint32_t actual = Bits(SoftFloatMath::Sqrt(Raw(raw)));
        const std::uint32_t expected = ProcessorSqrt(raw);
        if (actual != expected && ++failures <= 5) {
            ADD_FAILURE() << std::hex << "Sqrt(0x" << raw << ") = 0x" << actual << ", processor 0x" << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(SoftFloatSqrt, MatchesTheProcessorOnRandomPatterns) {
    RandomBits random(0x50F7u);
    int failures = 0;
    for (int i = 0; i < 2000000; ++i) {
        // Half uniform over all patterns, half subnormal.
        const std::uint32_t raw = (i & 1) != 0 ? random.Next32() : random.Next32() & 0x807FFFFFu;
        const std::uint32_t actual = Bits(SoftFloatMath::Sqrt(Raw(raw)));
        const std::uint32_t expected = ProcessorSqrt(raw);
        if (actual != expected && ++failures <= 5) {
            ADD_FAILURE() << std::hex << "Sqrt(0x" << raw << ") = 0x" << actual << ", processor 0x" << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace Vestrel::Mathematics
