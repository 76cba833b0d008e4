/*
 * Checks the selection functions of Math on SoftFloat values and on signed and unsigned integers
 * of 32 and 64 bits. SoftFloat results go through ExpectBits, which compares raw patterns, so the
 * sign of a zero and the payload of a NaN count, where a floating-point comparison would take -0
 * for +0 and no NaN for itself. The integer test compares values directly and covers wrapping and
 * crossed bounds. The tests share only the constants below and can run in any order.
 */
#include "mathematics/functions/selection.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/mathematics/functions/soft_float_cases.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
using Vestrel::Mathematics::SoftFloat;
using Vestrel::Mathematics::Testing::ExpectBits;
using Vestrel::Mathematics::Testing::F;
using Vestrel::Mathematics::Testing::R;

constexpr std::uint32_t PlusZero = 0x00000000u;
constexpr std::uint32_t MinusZero = 0x80000000u;
constexpr std::uint32_t One = 0x3F800000u;
constexpr std::uint32_t QuietNaN = 0x7FC00001u;
constexpr std::uint32_t CanonicalNaN = 0xFFC00000u;
// Differs from QuietNaN in both sign and payload, so a row with two NaN operands shows which of
// them came back.
const SoftFloat NaN = R(CanonicalNaN);

// The rows fit one rule: x is returned if y is NaN or x orders strictly before y, otherwise y.
// Equal zeros therefore give the second operand, as in Min(+0, -0), which is -0.
TEST(MathSelectionSoftFloat, MinAndMaxIgnoreANaNOperand) {
    ExpectBits({
        {"Min(NaN, 2)", Math::Min(NaN, F(2)), 0x40000000u},
        {"Min(2, NaN)", Math::Min(F(2), NaN), 0x40000000u},
        {"Max(NaN, 2)", Math::Max(NaN, F(2)), 0x40000000u},
        {"Max(2, NaN)", Math::Max(F(2), NaN), 0x40000000u},
        {"Max(two NaNs) gives x", Math::Max(R(QuietNaN), NaN), QuietNaN},
        {"Min(two NaNs) gives x", Math::Min(NaN, R(QuietNaN)), CanonicalNaN},
        {"Min(+0, -0)", Math::Min(R(PlusZero), R(MinusZero)), MinusZero},
        {"Min(-0, +0)", Math::Min(R(MinusZero), R(PlusZero)), PlusZero},
        {"Max(-0, +0)", Math::Max(R(MinusZero), R(PlusZero)), PlusZero},
        {"Max(+0, -0)", Math::Max(R(PlusZero), R(MinusZero)), MinusZero},
        {"Min(-inf, 1)", Math::Min(SoftFloat::NegativeInfinity(), F(1)), 0xFF800000u},
        {"Max(-inf, 1)", Math::Max(SoftFloat::NegativeInfinity(), F(1)), One},
    });
    // SoftFloat's own Min returns the NaN: the two rules must not be mixed up.
    EXPECT_TRUE(SoftFloat::Min(NaN, F(1)).IsNaN());
}

// The Clamp rows fit Max(lower, Min(upper, x)) with the NaN rule above. A NaN x becomes the upper
// bound: Min(1, NaN) is 1, then Max(0, 1) is 1. With crossed bounds the lower one wins: Clamp(5,
// 3, 1) goes to 1, then to 3. Step gives 1 only when its second argument is at least the first, so
// a NaN on either side gives 0.
TEST(MathSelectionSoftFloat, ClampSaturateAndStep) {
    ExpectBits({
        {"Clamp(NaN, 0, 1)", Math::Clamp(NaN, F(0), F(1)), One},
        {"Clamp(5, 3, 1)", Math::Clamp(F(5), F(3), F(1)), 0x40400000u},
        {"Clamp(0.5, NaN, 1)", Math::Clamp(F(0.5f), NaN, F(1)), 0x3F000000u},
        {"Clamp(2, NaN, 1)", Math::Clamp(F(2), NaN, F(1)), One},
        {"Clamp(-3, -1, NaN)", Math::Clamp(F(-3), F(-1), NaN), 0xBF800000u},
        {"Clamp(-0, +0, +0)", Math::Clamp(R(MinusZero), R(PlusZero), R(PlusZero)), MinusZero},
        {"Saturate(NaN)", Math::Saturate(NaN), One},
        {"Saturate(-0)", Math::Saturate(R(MinusZero)), MinusZero},
        {"Saturate(-inf)", Math::Saturate(SoftFloat::NegativeInfinity()), PlusZero},
        {"Saturate(+inf)", Math::Saturate(SoftFloat::PositiveInfinity()), One},
        {"Saturate(0.5)", Math::Saturate(F(0.5f)), 0x3F000000u},
        {"Saturate(smallest subnormal)", Math::Saturate(R(1)), 0x00000001u},
        {"Step(1, NaN)", Math::Step(F(1), NaN), PlusZero},
        {"Step(NaN, 1)", Math::Step(NaN, F(1)), PlusZero},
        {"Step(-0, +0)", Math::Step(R(MinusZero), R(PlusZero)), One},
        {"Step(2, 1)", Math::Step(F(2), F(1)), PlusZero},
        {"Step(1, 2)", Math::Step(F(1), F(2)), One},
    });
}

// Abs is more than clearing the top bit: that would turn 0xFFC00000 into 0x7FC00000, while a NaN
// must come back unchanged.
TEST(MathSelectionSoftFloat, AbsAndSelectKeepBits) {
    ExpectBits({
        {"Abs(-0)", Math::Abs(R(MinusZero)), PlusZero},
        {"Abs(-2)", Math::Abs(F(-2)), 0x40000000u},
        {"Abs(NaN) keeps its sign", Math::Abs(NaN), CanonicalNaN},
        {"Select(a, NaN, true)", Math::Select(F(1), R(QuietNaN), true), QuietNaN},
        {"Select(-0, 1, false)", Math::Select(R(MinusZero), F(1), false), MinusZero},
    });
}

TEST(MathSelectionIntegers, SignedAndUnsignedOrders) {
    // The pattern 0xFFFFFFFF is the largest unsigned value but -1 when signed, so each type needs
    // its own ordering.
    EXPECT_EQ(Math::Min(0xFFFFFFFFu, 1u), 1u);
    EXPECT_EQ(Math::Min(-1, 1), -1);
    EXPECT_EQ(Math::Max(0xFFFFFFFFu, 1u), 0xFFFFFFFFu);
    EXPECT_EQ(Math::Max(-1, 1), 1);
    EXPECT_EQ(Math::Min(std::uint64_t{0xFFFFFFFFFFFFFFFFull}, std::uint64_t{1}), 1u);
    EXPECT_EQ(Math::Min(std::int64_t{-1}, std::int64_t{1}), -1);
    EXPECT_EQ(Math::Max(std::int64_t{INT64_MIN}, std::int64_t{0}), 0);
    EXPECT_EQ(Math::Clamp(5, 3, 1), 3);
    EXPECT_EQ(Math::Clamp(5u, 3u, 1u), 3u);
    EXPECT_EQ(Math::Clamp(std::int64_t{-7}, std::int64_t{-2}, std::int64_t{2}), -2);
    EXPECT_EQ(Math::Clamp(std::uint64_t{9}, std::uint64_t{2}, std::uint64_t{4}), 4u);
    // INT32_MIN has no positive counterpart in 32 bits, so its negation wraps back to itself;
    // INT64_MIN does the same in 64 bits.
    EXPECT_EQ(Math::Abs(INT32_MIN), INT32_MIN);
    EXPECT_EQ(Math::Abs(-5), 5);
    EXPECT_EQ(Math::Abs(std::int64_t{INT64_MIN}), INT64_MIN);
    EXPECT_EQ(Math::Abs(std::int64_t{-5}), 5);
    // The flag picks the second argument when true and the first when false.
    EXPECT_EQ(Math::Select(1, 2, true), 2);
    EXPECT_EQ(Math::Select(1u, 2u, false), 1u);
    EXPECT_EQ(Math::Select(std::int64_t{1}, std::int64_t{2}, true), 2);
    EXPECT_EQ(Math::Select(std::uint64_t{1}, std::uint64_t{2}, false), 1u);
}

}  // namespace
