#include "mathematics/functions/interpolation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "tests/mathematics/functions/soft_float_cases.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
using Vestrel::Mathematics::SoftFloat;
using Vestrel::Mathematics::Testing::ExpectBits;
using Vestrel::Mathematics::Testing::F;
using Vestrel::Mathematics::Testing::R;

TEST(MathInterpolationSoftFloat, LerpUnlerpRemapSmoothstep) {
    ExpectBits({
        {"Lerp(2, 4, 0.5)", Math::Lerp(F(2), F(4), F(0.5f)), 0x40400000u},
        {"Lerp(2, 4, 0)", Math::Lerp(F(2), F(4), F(0)), 0x40000000u},
        {"Lerp(1, 2, NaN s)", Math::Lerp(F(1), F(2), R(0x7FC00001u)), 0x7FC00001u},
        // y - x and the final sum truncate, so s = 1 need not give y.
        {"Lerp(x, y, 1)", Math::Lerp(R(0x40A8D0D5u), R(0xC09CC17Eu), F(1)), 0xC09CC17Du},
        // A product of two NaNs keeps its left operand: s must be on the left.
        {"Lerp(1, NaN y, NaN s)", Math::Lerp(F(1), R(0x7FC00002u), R(0x7FC00001u)), 0x7FC00001u},
        {"Unlerp(1, 1, 1)", Math::Unlerp(F(1), F(1), F(1)), 0xFFC00000u},
        {"Unlerp(1, 1, 2)", Math::Unlerp(F(1), F(1), F(2)), 0x7F800000u},
        {"Unlerp(1, 1, 0)", Math::Unlerp(F(1), F(1), F(0)), 0xFF800000u},
        {"Unlerp(0, 4, 1)", Math::Unlerp(F(0), F(4), F(1)), 0x3E800000u},
        {"Remap(0, 4, 10, 20, 1)", Math::Remap(F(0), F(4), F(10), F(20), F(1)), 0x41480000u},
        {"Smoothstep(0, 1, 0.5)", Math::Smoothstep(F(0), F(1), F(0.5f)), 0x3F000000u},
        {"Smoothstep(1, 1, 1)", Math::Smoothstep(F(1), F(1), F(1)), 0x3F800000u},
        {"Smoothstep(1, 1, 0)", Math::Smoothstep(F(1), F(1), F(0)), 0x00000000u},
        {"Smoothstep(0, 1, 2)", Math::Smoothstep(F(0), F(1), F(2)), 0x3F800000u},
        {"Smoothstep(0, 1, -1)", Math::Smoothstep(F(0), F(1), F(-1)), 0x00000000u},
    });
}

TEST(MathInterpolationSoftFloat, DotAndAngles) {
    ExpectBits({
        {"Dot(3, -2)", Math::Dot(F(3), F(-2)), 0xC0C00000u},
        {"Radians(180)", Math::Radians(F(180)), 0x40490FDAu},
        {"Degrees(PI)", Math::Degrees(R(0x40490FDBu)), 0x43340000u},
        {"Degrees(0)", Math::Degrees(F(0)), 0x00000000u},
        {"Degrees(-0)", Math::Degrees(R(0x80000000u)), 0x80000000u},
    });
}

TEST(MathInterpolationIntegers, MadAndDotWrap) {
    EXPECT_EQ(Math::Mad(65536, 65536, 1), 1);
    EXPECT_EQ(Math::Mad(INT32_MAX, 2, 3), 1);
    EXPECT_EQ(Math::Mad(INT32_MIN, -1, 0), INT32_MIN);
    EXPECT_EQ(Math::Mad(65536u, 65536u, 1u), 1u);
    EXPECT_EQ(Math::Mad(std::int64_t{INT64_MAX}, std::int64_t{2}, std::int64_t{3}), 1);
    EXPECT_EQ(Math::Mad(std::uint64_t{1} << 32, std::uint64_t{1} << 32, std::uint64_t{5}), 5u);
    EXPECT_EQ(Math::Dot(65536, 65536), 0);
    EXPECT_EQ(Math::Dot(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Math::Dot(0x80000000u, 2u), 0u);
}

float FloatOf(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// The processor's multiply, rounded, then its add, rounded. Double precision
// holds the exact product of two floats and more than twice their precision,
// so rounding each double result to float gives the two correctly rounded steps.
float MultiplyThenAddRoundedTwice(float a, float b, float c) {
    const auto product = static_cast<float>(static_cast<double>(a) * static_cast<double>(b));
    return static_cast<float>(static_cast<double>(product) + static_cast<double>(c));
}

TEST(MathMadFloat, RoundsTheProductBeforeTheAddition) {
    const float a = FloatOf(0x3F800001u);
    const float b = FloatOf(0x3F7FFFFFu);
    const float c = -1.0f;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Math::Mad(a, b, c)), 0x00000000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(MultiplyThenAddRoundedTwice(a, b, c)), 0x00000000u);
    // A fused multiply-add keeps the product's low bits and gives about 5.96e-8.
    EXPECT_NE(std::fma(a, b, c), 0.0f);
    EXPECT_NEAR(std::fma(a, b, c), 5.96e-8f, 1e-9f);
}

TEST(MathMadFloat, MatchesTwoRoundingsOnRandomOperands) {
    std::mt19937 random(11);
    // Operands near 1 with mixed signs, where the product's rounding shows.
    auto operand = [&random] {
        const std::uint32_t exponent = 120u + static_cast<std::uint32_t>(random() % 16);
        return FloatOf((static_cast<std::uint32_t>(random()) & 0x807FFFFFu) | (exponent << 23));
    };
    int fusedWouldDiffer = 0;
    for (int i = 0; i < 20000; ++i) {
        const float a = operand();
        const float b = operand();
        const float c = operand();
        const float expected = MultiplyThenAddRoundedTwice(a, b, c);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(Math::Mad(a, b, c)), std::bit_cast<std::uint32_t>(expected))
            << a << " * " << b << " + " << c;
        fusedWouldDiffer += std::bit_cast<std::uint32_t>(std::fma(a, b, c)) != std::bit_cast<std::uint32_t>(expected);
    }
    EXPECT_GT(fusedWouldDiffer, 0);
}

}  // namespace
