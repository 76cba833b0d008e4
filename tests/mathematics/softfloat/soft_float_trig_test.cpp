// Sin, Cos, Tan, Acos, Asin, Atan and Atan2: the edge cases as raw patterns;
// Acos and Atan within one unit in the last place over every few hundredth
// pattern, Sin and Cos within the approximation's absolute error, Asin and
// Atan2 against the double-precision C library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/softfloat/soft_float_math_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using namespace Testing;

constexpr std::uint32_t NaN = 0xFFC00000u;
constexpr std::uint32_t HalfPI = 0x3FC90FDBu;
constexpr std::uint32_t PI = 0x40490FDBu;
constexpr std::uint32_t TwoPI = 0x40C90FDBu;

struct UnaryCase {
    std::uint32_t input, expected;
};

void ExpectCases(const char* name, SoftFloat (*function)(SoftFloat), std::initializer_list<UnaryCase> cases) {
    for (const UnaryCase& c : cases) {
        EXPECT_EQ(Bits(function(Raw(c.input))), c.expected) << std::hex << name << "(0x" << c.input << ")";
    }
}

TEST(SoftFloatTrigonometry, Constants) {
    EXPECT_EQ(Bits(SoftFloatMath::PI), PI);
    EXPECT_EQ(Bits(SoftFloatMath::HalfPI), HalfPI);
    EXPECT_EQ(Bits(SoftFloatMath::TwoPI), TwoPI);
    EXPECT_EQ(Bits(SoftFloatMath::PIOver4), 0x3F490FDBu);
    EXPECT_EQ(Bits(SoftFloatMath::PITimes3Over4), 0x4016CBE4u);
}

TEST(SoftFloatTrigonometry, SinCosTanEdgeCases) {
    ExpectCases("Sin", SoftFloatMath::Sin,
                {
                    {0x00000000u, 0x00000000u},
                    {0x80000000u, 0x80000000u},
                    {HalfPI, 0x3F800000u},
                    {PI, 0x00000000u},
                    {TwoPI, 0x00000000u},
                    {0x3F000000u, 0x3EF58BE4u},  // 0.5
                    {0x3F800000u, 0x3F571888u},  // 1
                    {0xBF800000u, 0xBF571888u},  // -1
                    {0x40400000u, 0x3E120F2Eu},  // 3
                    {0x41200000u, 0xBF0B2F7Cu},  // 10
                    {0x42C80000u, 0xBF019E2Bu},  // 100
                    {0x7FC00001u, NaN},
                    {0x7F800000u, NaN},
                    {0xFF800000u, NaN},
                });
    ExpectCases("Cos", SoftFloatMath::Cos,
                {
                    {0x00000000u, 0x3F800000u},
                    {HalfPI, 0x00000000u},
                    {PI, 0xBF800000u},
                    {0x3F800000u, 0x3F0A3D8Eu},  // 1
                    {0xBF800000u, 0x3F0A3D8Cu},  // -1: the truncating + HalfPI makes Cos not quite even
                    {0x7F800000u, NaN},
                });
    ExpectCases("Tan", SoftFloatMath::Tan,
                {
                    {HalfPI, 0x7F800000u},
                    {0x3F800000u, 0x3FC72983u},
                    {0x80000000u, 0x80000000u},
                    {0xFFC00001u, NaN},
                });
}

TEST(SoftFloatTrigonometry, InverseEdgeCases) {
    ExpectCases("Acos", SoftFloatMath::Acos,
                {
                    {0x3F800000u, 0x00000000u},  // 1
                    {0xBF800000u, 0x40490FDAu},  // -1
                    {0x00000000u, 0x3FC90FDAu},  // 0
                    {0x3F000000u, 0x3F860A91u},  // 0.5 takes the branch of x > 0.5
                    {0xBF000000u, 0x40060A92u},  // -0.5 takes the branch of x < -0.5
                    {0x40000000u, NaN},          // 2
                    {0x7FC00001u, NaN},
                    {0xFF800000u, NaN},
                });
    ExpectCases("Asin", SoftFloatMath::Asin,
                {
                    {0x3F800000u, 0x3FC90FDBu},  // 1
                    {0xBF800000u, 0xBFC90FD9u},  // -1
                    {0x00000000u, 0x34000000u},  // 0 gives 2^-23
                    {0x40000000u, 0x7FC00000u},  // 2: the NaN with its sign flipped
                });
    ExpectCases("Atan", SoftFloatMath::Atan,
                {
                    {0x3F800000u, 0x3F490FDAu},  // 1
                    {0x3F000000u, 0x3EED6338u},  // 0.5
                    {0x40000000u, 0x3F8DB70Cu},  // 2
                    {0x41200000u, 0x3FBC4DE9u},  // 10
                    {0x7F800000u, 0x3FC90FDAu},  // +inf
                    {0x7149F2CAu, 0x3FC90FDAu},  // 1e30
                    {0xFF800000u, 0xBFC90FDAu},  // -inf
                    {0xBF800000u, 0xBF490FDAu},  // -1
                    {0x7FC00001u, 0x7FC00001u},  // NaN unchanged
                    {0x39000000u, 0x39000000u},  // 2^-13 unchanged
                    {0x80000000u, 0x80000000u},
                });
}

TEST(SoftFloatTrigonometry, Atan2EdgeCases) {
    const struct {
        std::uint32_t y, x, expected;
    } cases[] = {
        {0x3F800000u, 0x3F800000u, 0x3F490FDAu},  // (1, 1)
        {0x3F800000u, 0xBF800000u, 0x4016CBE4u},  // (1, -1)
        {0xBF800000u, 0xBF800000u, 0xC016CBE4u},  // (-1, -1)
        {0xBF800000u, 0x3F800000u, 0xBF490FDAu},  // (-1, 1): Atan(y)
        {0x00000000u, 0xBF800000u, PI},           // (+0, -1)
        {0x80000000u, 0xBF800000u, 0xC0490FDBu},  // (-0, -1)
        {0x00000000u, 0x00000000u, 0x00000000u},  // (+0, +0)
        {0x80000000u, 0x00000000u, 0x80000000u},  // (-0, +0)
        {0x3F800000u, 0x00000000u, HalfPI},       // (1, 0)
        {0xBF800000u, 0x80000000u, 0xBFC90FDBu},  // (-1, -0)
        {0x3F800000u, 0x7F800000u, 0x00000000u},  // (1, +inf)
        {0xBF800000u, 0x7F800000u, 0x80000000u},  // (-1, +inf)
        {0x3F800000u, 0xFF800000u, PI},           // (1, -inf)
        {0x7F800000u, 0x7F800000u, 0x3F490FDBu},  // (+inf, +inf)
        {0x7F800000u, 0xFF800000u, 0x4016CBE4u},  // (+inf, -inf)
        {0xFF800000u, 0xFF800000u, 0xC016CBE4u},  // (-inf, -inf)
        {0x40400000u, 0x40800000u, 0x3F24BC7Du},  // (3, 4)
        {0x3F800000u, 0xD0000000u, 0x40490FDAu},  // (1, -2^33): |y / x| below 2^-26, pi - correction
        {0x7FC00001u, 0x3F800000u, 0x7FC00001u},  // NaN operands come back through x + y
        {0x3F800000u, 0xFFC00002u, 0xFFC00002u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bits(SoftFloatMath::Atan2(Raw(c.y), Raw(c.x))), c.expected) << std::hex << "Atan2(0x" << c.y
                                                                               << ", 0x" << c.x << ")";
    }
}

struct Accuracy {
    const char* name;
    SoftFloat (*soft)(SoftFloat);
    double (*reference)(double);
};

void ExpectWithinOneUlp(const Accuracy& function, std::uint32_t stride) {
    int failures = 0;
    SweepPatterns(stride, [&](std::uint32_t raw) {
        const double exact = function.reference(static_cast<double>(ToFloat(raw)));
        if (IsNaNPattern(raw) || std::isnan(exact)) return;
        const std::uint32_t actual = Bits(function.soft(Raw(raw)));
        const std::uint32_t expected = NearestFloatBits(exact);
        if ((IsNaNPattern(actual) || UlpDistance(actual, expected) > 1) && ++failures <= 5) {
            ADD_FAILURE() << std::hex << function.name << "(0x" << raw << ") = 0x" << actual << ", nearest 0x"
                          << expected;
        }
    });
    EXPECT_EQ(failures, 0) << function.name;
}

TEST(SoftFloatTrigonometry, AcosIsWithinOneUlp) {
    ExpectWithinOneUlp({"Acos", SoftFloatMath::Acos, [](double v) { return std::acos(v); }}, 401);
}

TEST(SoftFloatTrigonometry, AtanIsWithinOneUlp) {
    ExpectWithinOneUlp({"Atan", SoftFloatMath::Atan, [](double v) { return std::atan(v); }}, 307);
}

// Asin is HalfPI - Acos(x), so its error is absolute: Acos's unit in the
// last place (up to 2^-22 near pi) plus the subtraction's truncation.
TEST(SoftFloatTrigonometry, AsinIsWithinThreeTimesTwoToTheMinus23) {
    double worst = 0;
    for (std::uint32_t raw = 0; raw <= 0x3F800000u; raw += 499) {
        for (const std::uint32_t signed_ : {raw, raw | 0x80000000u}) {
            const double x = static_cast<double>(ToFloat(signed_));
            worst = std::max(worst, std::fabs(static_cast<double>(ToFloat(Bits(SoftFloatMath::Asin(Raw(signed_))))) -
                                              std::asin(x)));
        }
    }
    EXPECT_LE(worst, 3 * 0x1p-23);
}

// The Bhaskara approximation is within about 0.0016 of the sine of the
// argument reduced by the float TwoPI; for moderate arguments that is also
// the sine of the argument itself.
TEST(SoftFloatTrigonometry, SinAndCosAreWithinTheApproximationError) {
    constexpr double Bound = 0.00165;
    const double twoPI = static_cast<double>(ToFloat(TwoPI));
    double worstReduced = 0;
    double worstSin = 0;
    double worstCos = 0;
    SweepPatterns(3001, [&](std::uint32_t raw) {
        const double x = static_cast<double>(ToFloat(raw));
        if (!std::isfinite(x)) return;
        const double sine = static_cast<double>(ToFloat(Bits(SoftFloatMath::Sin(Raw(raw)))));
        worstReduced = std::max(worstReduced, std::fabs(sine - std::sin(std::fmod(x, twoPI))));
        if (std::fabs(x) <= 100) {
            worstSin = std::max(worstSin, std::fabs(sine - std::sin(x)));
            const double cosine = static_cast<double>(ToFloat(Bits(SoftFloatMath::Cos(Raw(raw)))));
            worstCos = std::max(worstCos, std::fabs(cosine - std::cos(x)));
        }
    });
    EXPECT_LE(worstReduced, Bound);
    EXPECT_LE(worstSin, Bound);
    EXPECT_LE(worstCos, Bound);
}

TEST(SoftFloatTrigonometry, Atan2RandomPairsAreWithinFourUlps) {
    RandomBits random(0xA7A2u);
    int failures = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::uint32_t y = random.FiniteWithExponent(0, 254);
        std::uint32_t x = random.FiniteWithExponent(0, 254);
        if ((i & 1) != 0) {  // exponents within 30 of each other
            const auto exponent = static_cast<std::int32_t>((y >> 23) & 0xFFu) + static_cast<std::int32_t>(random.Between(0, 60)) - 30;
            x = (x & 0x807FFFFFu) | (static_cast<std::uint32_t>(std::clamp(exponent, 0, 254)) << 23);
        }
        const std::uint32_t actual = Bits(SoftFloatMath::Atan2(Raw(y), Raw(x)));
        const std::uint32_t expected =
            NearestFloatBits(std::atan2(static_cast<double>(ToFloat(y)), static_cast<double>(ToFloat(x))));
        if (UlpDistance(actual, expected) > 4 && ++failures <= 5) {
            ADD_FAILURE() << std::hex << "Atan2(0x" << y << ", 0x" << x << ") = 0x" << actual << ", nearest 0x"
                          << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace Vestrel::Mathematics
