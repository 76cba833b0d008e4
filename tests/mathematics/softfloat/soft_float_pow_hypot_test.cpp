// Pow and Hypot: the edge cases as raw patterns, and random pairs from
// several distributions within two units in the last place of the
// double-precision C library results rounded to float.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/softfloat/soft_float_math_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using namespace Testing;

constexpr std::uint32_t NaN = 0xFFC00000u;
constexpr std::uint32_t PlusInfinity = 0x7F800000u;
constexpr std::uint32_t MinusInfinity = 0xFF800000u;
constexpr std::uint32_t Third = 0x3EAAAAABu;

TEST(SoftFloatPow, EdgeCases) {
    const BinaryCase cases[] = {
        {0x40000000u, 0x41200000u, 0x44800000u},      // (2, 10) -> 1024
        {0x40000000u, 0x40400000u, 0x41000000u},      // (2, 3) -> 8
        {0x41200000u, 0x40000000u, 0x42C80000u},      // (10, 2) -> 100
        {0x40000000u, 0x3FC00000u, 0x403504F3u},      // (2, 1.5)
        {0x41D80000u, Third, 0x40400000u},            // (27, 1/3) -> 3
        {0x7FC00001u, 0x00000000u, 0x3F800000u},      // (NaN, 0) -> 1
        {0x7FC00001u, 0x80000000u, 0x3F800000u},      // (NaN, -0) -> 1
        {0x3F800000u, 0x7FC00001u, 0x3F800000u},      // (1, NaN) -> 1
        {0xBF800000u, 0x7FC00001u, NaN},              // (-1, NaN)
        {0x7FC00001u, 0x3F800000u, NaN},              // (NaN, 1): the canonical NaN
        {0xC0000000u, 0x40400000u, 0xC1000000u},      // (-2, 3) -> -8
        {0xC0000000u, 0x40000000u, 0x40800000u},      // (-2, 2) -> 4
        {0xC0000000u, 0x3F000000u, NaN},              // (-2, 0.5)
        {0xC1000000u, Third, NaN},                    // (-8, 1/3)
        {0x40000000u, 0xBF800000u, 0x3F000000u},      // (2, -1) -> 0.5
        {0x00000000u, 0xBF800000u, PlusInfinity},     // (0, -1)
        {0x80000000u, 0xBF800000u, MinusInfinity},    // (-0, -1)
        {0x80000000u, 0xC0000000u, PlusInfinity},     // (-0, -2)
        {0x80000000u, 0x40400000u, 0x80000000u},      // (-0, 3) -> -0
        {0xFF800000u, 0x40400000u, MinusInfinity},    // (-inf, 3)
        {0xFF800000u, 0xC0400000u, 0x80000000u},      // (-inf, -3) -> -0
        {0x3F000000u, PlusInfinity, 0x00000000u},     // (0.5, +inf) -> +0
        {0x3F000000u, MinusInfinity, PlusInfinity},   // (0.5, -inf)
        {0x40000000u, PlusInfinity, PlusInfinity},    // (2, +inf)
        {0x40000000u, MinusInfinity, 0x00000000u},    // (2, -inf) -> +0
        {0xBF800000u, PlusInfinity, 0x3F800000u},     // (-1, +inf) -> 1
        {0xBF800000u, 0x3F000000u, NaN},              // (-1, 0.5)
        {0xBF800000u, 0x40A00000u, 0xBF800000u},      // (-1, 5) -> -1
        {0x40800000u, 0x3F000000u, 0x40000000u},      // (4, 0.5) -> 2
        {0xC0800000u, 0x3F000000u, NaN},              // (-4, 0.5)
        {0x41200000u, 0x42200000u, PlusInfinity},     // (10, 40) -> +inf
        {0x41200000u, 0xC2480000u, 0x00000000u},      // (10, -50) -> +0
        {0xC1200000u, 0x42240000u, MinusInfinity},    // (-10, 41) -> -inf
        {0xC1200000u, 0xC2440000u, 0x80000000u},      // (-10, -49) -> -0
        {0x3F7FFFF3u, 0x4D000001u, 0x00000000u},      // certain underflow with |y| > 2^27
        {0x3F7FFFF3u, 0xCD000001u, PlusInfinity},     // and certain overflow
        {0x3F800008u, 0x4D000001u, PlusInfinity},
        {0x3F800008u, 0xCD000001u, 0x00000000u},
    };
    ExpectBinary("Pow", SoftFloatMath::Pow, cases);
    // (x, 2) is x * x.
    for (const std::uint32_t x : {0x3DCCCCCDu, 0xBF9D70A4u, 0x5F800001u, 0x1F000003u}) {
        EXPECT_EQ(Bits(SoftFloatMath::Pow(Raw(x), Raw(0x40000000u))), Bits(Raw(x) * Raw(x))) << std::hex << x;
    }
}

struct Pair {
    std::uint32_t x, y;
};

// Compares with the double-precision pow rounded to float wherever that is a
// normal float or a subnormal one.
void ExpectPowWithinTwoUlps(const char* what, Pair (*draw)(RandomBits&), int count) {
    RandomBits random(0x9D0Fu);
    int failures = 0;
    int compared = 0;
    for (int i = 0; i < count; ++i) {
        const Pair p = draw(random);
        const double exact = std::pow(static_cast<double>(ToFloat(p.x)), static_cast<double>(ToFloat(p.y)));
        if (!std::isfinite(exact) || std::fabs(exact) >= 0x1p128) continue;
        ++compared;
        const std::uint32_t actual = Bits(SoftFloatMath::Pow(Raw(p.x), Raw(p.y)));
        const std::uint32_t expected = NearestFloatBits(exact);
        if ((IsNaNPattern(actual) || UlpDistance(actual, expected) > 2) && ++failures <= 5) {
            ADD_FAILURE() << what << std::hex << ": Pow(0x" << p.x << ", 0x" << p.y << ") = 0x" << actual
                          << ", nearest 0x" << expected;
        }
    }
    EXPECT_EQ(failures, 0) << what;
    EXPECT_GT(compared, count / 2) << what;
}

TEST(SoftFloatPow, RandomPairsAreWithinTwoUlps) {
    ExpectPowWithinTwoUlps(
        "positive x, moderate y",
        [](RandomBits& r) { return Pair{r.FiniteWithExponent(1, 254) & 0x7FFFFFFFu, r.FiniteWithExponent(100, 140)}; },
        150000);
    ExpectPowWithinTwoUlps(
        "x near 1, large y",
        [](RandomBits& r) { return Pair{r.Between(0x3F700000u, 0x3F900000u), r.FiniteWithExponent(130, 160)}; },
        100000);
    ExpectPowWithinTwoUlps(
        "subnormal x",
        [](RandomBits& r) { return Pair{r.FiniteWithExponent(0, 0) & 0x7FFFFFFFu, r.FiniteWithExponent(110, 127)}; },
        100000);
    ExpectPowWithinTwoUlps(
        "negative x, integer y",
        [](RandomBits& r) {
            const auto n = static_cast<std::int32_t>(r.Between(0, 40)) - 20;
            return Pair{r.FiniteWithExponent(120, 135) | 0x80000000u, SoftFloat(n).RawValue()};
        },
        100000);
}

// With |y| just above 2^27 and x within 12 steps below 1, x^y is well inside
// the range (Pow(0x3F7FFFF7, -1.342e8) is about 1.8e31): these are computed
// by the near-one series, not answered with an infinity or a zero.
TEST(SoftFloatPow, LargeExponentsCloseBelowOneAreComputed) {
    EXPECT_LE(UlpDistance(Bits(SoftFloatMath::Pow(Raw(0x3F7FFFF7u), SoftFloat(-1.342e8f))),
                          NearestFloatBits(std::pow(static_cast<double>(ToFloat(0x3F7FFFF7u)), -1.342e8))),
              2);
    ExpectPowWithinTwoUlps(
        "x within 12 steps of 1, |y| just above 2^27",
        [](RandomBits& r) {
            return Pair{r.Between(0x3F7FFFF4u, 0x3F800007u), r.Between(0x4D000001u, 0x4D400000u) | (r.Next32() & 0x80000000u)};
        },
        100000);
}

TEST(SoftFloatHypot, EdgeCases) {
    const BinaryCase cases[] = {
        {0x40400000u, 0x40800000u, 0x40A00000u},    // (3, 4) -> 5
        {0xC0400000u, 0x40800000u, 0x40A00000u},    // (-3, 4) -> 5
        {0x40A00000u, 0x41400000u, 0x41500000u},    // (5, 12) -> 13
        {0x3F800000u, 0x3F800000u, 0x3FB504F3u},    // (1, 1)
        {PlusInfinity, 0x7FC00001u, PlusInfinity},  // (+inf, NaN) -> +inf
        {0x7FC00001u, MinusInfinity, PlusInfinity}, // (NaN, -inf) -> +inf
        {0x40A00000u, 0x00000000u, 0x40A00000u},    // (5, 0) -> 5
        {0x60AD78ECu, 0x3F800000u, 0x60AD78ECu},    // (1e20, 1): the ratio branch
        {0x71C00000u, 0x72000000u, 0x72200000u},    // (3, 4) * 2^99: scaled down
        {0x7F7FFFFFu, 0x7F7FFFFFu, PlusInfinity},   // overflows only at the end
        {0x7EC00000u, 0x7F000000u, 0x7F200000u},    // (3, 4) * 2^125
        {0x09C00000u, 0x0A000000u, 0x0A200000u},    // (3, 4) * 2^-109: scaled up
        {0x00006000u, 0x00008000u, 0x0000A000u},    // (3, 4) * 2^-136, subnormal
        {0x00000003u, 0x00000004u, 0x00000005u},    // (3, 4) * 2^-149
        {0x80000001u, 0x00000001u, 0x00000001u},    // sqrt(2) * 2^-149, truncated
        {0x0F000000u, 0x00000001u, 0x0F000000u},    // (2^-97, 2^-149): passes the ratio test
    };
    ExpectBinary("Hypot", SoftFloatMath::Hypot, cases);
    EXPECT_TRUE(SoftFloatMath::Hypot(Raw(0x7FC00001u), Raw(0x3F800000u)).IsNaN());  // (NaN, 1)
}

// Half the partners have an exponent within 30 of x's (the kernel and its
// scaled ranges), half are drawn independently (mostly the ratio test).
TEST(SoftFloatHypot, RandomPairsAreWithinTwoUlps) {
    ExpectRandomPairsWithinUlps("Hypot", SoftFloatMath::Hypot, [](double x, double y) { return std::hypot(x, y); }, 2,
                                0x4799u, 400000);
}

}  // namespace
}  // namespace Vestrel::Mathematics
