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

TEST(SoftFloatTrigonometry, Constants) {
    EXPECT_EQ(Bits(SoftFloatMath::PI), PI);
    EXPECT_EQ(Bits(SoftFloatMath::HalfPI), HalfPI);
    EXPECT_EQ(Bits(SoftFloatMath::TwoPI), TwoPI);
    EXPECT_EQ(Bits(SoftFloatMath::PIOver4), 0x3F490FDBu);
    EXPECT_EQ(Bits(SoftFloatMath::PITimes3Over4), 0x4016CBE4u);
}

TEST(SoftFloatTrigonometry, SinCosTanEdgeCases) {
    ExpectUnary("Sin", SoftFloatMath::Sin,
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
    ExpectUnary("Cos", SoftFloatMath::Cos,
                {
                    {0x00000000u, 0x3F800000u},
                    {HalfPI, 0x00000000u},
                    {PI, 0xBF800000u},
                    {0x3F800000u, 0x3F0A3D8Eu},  // 1
                    {0xBF800000u, 0x3F0A3D8Cu},  // -1: the truncating + HalfPI makes Cos not quite even
                    {0x7F800000u, NaN},
                });
    ExpectUnary("Tan", SoftFloatMath::Tan,
                {
                    {HalfPI, 0x7F800000u},
                    {0x3F800000u, 0x3FC72983u},
                    {0x80000000u, 0x80000000u},
                    {0xFFC00001u, NaN},
                });
}

TEST(SoftFloatTrigonometry, InverseEdgeCases) {
    ExpectUnary("Acos", SoftFloatMath::Acos,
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
    ExpectUnary("Asin", SoftFloatMath::Asin,
                {
                    {0x3F800000u, 0x3FC90FDBu},  // 1
                    {0xBF800000u, 0xBFC90FD9u},  // -1
                    {0x00000000u, 0x34000000u},  // 0 gives 2^-23
                    {0x40000000u, 0x7FC00000u},  // 2: the NaN with its sign flipped
                });
    ExpectUnary("Atan", SoftFloatMath::Atan,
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
    const BinaryCase cases[] = {  // (y, x)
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
    ExpectBinary("Atan2", SoftFloatMath::Atan2, cases);
}

TEST(SoftFloatTrigonometry, AcosIsWithinOneUlp) {
    ExpectWithinUlps({"Acos", SoftFloatMath::Acos, [](double v) { return std::acos(v); }}, 1, 401);
}

TEST(SoftFloatTrigonometry, AtanIsWithinOneUlp) {
    ExpectWithinUlps({"Atan", SoftFloatMath::Atan, [](double v) { return std::atan(v); }}, 1, 307);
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

// Half the pairs have exponents within 30 of each other.
TEST(SoftFloatTrigonometry, Atan2RandomPairsAreWithinFourUlps) {
    ExpectRandomPairsWithinUlps("Atan2", SoftFloatMath::Atan2, [](double y, double x) { return std::atan2(y, x); }, 4,
                                0xA7A2u, 300000);
}

}  // namespace
}  // namespace Vestrel::Mathematics
