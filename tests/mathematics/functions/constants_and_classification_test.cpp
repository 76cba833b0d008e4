/*
 * Checks the math constants, the float classification functions and the casts between floats and
 * integers of equal size. Expected values come from the standard library: its double constants
 * narrowed to float, its classification functions and its bit casts. One generator of raw float
 * patterns feeds the classification, cast and power-of-two tests. SoftFloat values are built from
 * raw bits and compared as raw bits, so NaN and the sign of zero can be checked exactly.
 */
#include "mathematics/functions/classification.h"
#include "mathematics/functions/constants.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

namespace Math = Vestrel::Mathematics::Math;
using Vestrel::Mathematics::SoftFloat;

// Narrowing rounds the double to a nearby float, the nearest one in the default rounding mode. The
// bits are returned so that comparison is exact.
std::uint32_t BitsOfFloat(double value) { return std::bit_cast<std::uint32_t>(static_cast<float>(value)); }

// The name is printed on failure, because raw bits alone would not tell which constant differs.
struct ConstantCase {
    const char* name;
    SoftFloat constant;
    std::uint32_t expected;
};

// Each constant is the double value rounded to the nearest float.
TEST(MathConstants, AreTheNearestFloats) {
    // Deg2Rad and Rad2Deg are wrapped with FromRaw because they are given as raw bits, unlike the
    // others. The NaN entry fixes one pattern, with the sign bit set, out of the many that count
    // as NaN.
    const ConstantCase cases[] = {
        {"E", Math::E(), BitsOfFloat(std::numbers::e)},
        {"Log2E", Math::Log2E(), BitsOfFloat(std::numbers::log2e)},
        {"Log10E", Math::Log10E(), BitsOfFloat(std::numbers::log10e)},
        {"Ln2", Math::Ln2(), BitsOfFloat(std::numbers::ln2)},
        {"Ln10", Math::Ln10(), BitsOfFloat(std::numbers::ln10)},
        {"PI", Math::PI(), BitsOfFloat(std::numbers::pi)},
        {"PIHalf", Math::PIHalf(), BitsOfFloat(std::numbers::pi / 2)},
        {"PIOver4", Math::PIOver4(), BitsOfFloat(std::numbers::pi / 4)},
        {"TwoPI", Math::TwoPI(), BitsOfFloat(std::numbers::pi * 2)},
        {"Sqrt2", Math::Sqrt2(), BitsOfFloat(std::numbers::sqrt2)},
        {"Deg2Rad", SoftFloat::FromRaw(Math::Deg2Rad), BitsOfFloat(std::numbers::pi / 180)},
        {"Rad2Deg", SoftFloat::FromRaw(Math::Rad2Deg), BitsOfFloat(180 / std::numbers::pi)},
        {"Epsilon", Math::Epsilon(), std::bit_cast<std::uint32_t>(std::numeric_limits<float>::epsilon())},
        {"FloatMinNormal", Math::FloatMinNormal(), std::bit_cast<std::uint32_t>(std::numeric_limits<float>::min())},
        {"Infinity", Math::Infinity(), std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity())},
        {"NaN", Math::NaN(), 0xFFC00000u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.constant.RawValue(), c.expected) << c.name;
    }
    // Math's epsilon is the step above 1, not SoftFloat's smallest subnormal.
    EXPECT_NE(Math::Epsilon().RawValue(), SoftFloat::Epsilon().RawValue());
}

// Edge patterns of every class plus a fixed-seed random sample.
std::vector<std::uint32_t> FloatPatterns() {
    // Both zeros, subnormals, the smallest normal, one, the largest finite values, both
    // infinities, and NaNs of either sign with different payloads.
    std::vector<std::uint32_t> patterns = {
        0x00000000u, 0x80000000u, 0x00000001u, 0x807FFFFFu, 0x00800000u, 0x3F800000u, 0x7F7FFFFFu, 0xFF7FFFFFu,
        0x7F800000u, 0xFF800000u, 0x7F800001u, 0xFF800001u, 0x7FC00000u, 0xFFC00000u, 0x7FFFFFFFu, 0xFFFFFFFFu,
    };
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        patterns.push_back(static_cast<std::uint32_t>(random()));
        // Forcing the exponent makes the value an infinity or a NaN. Plain random words have that
        // exponent only about once in 256, too seldom to test NaN payloads well.
        patterns.push_back(static_cast<std::uint32_t>(random()) | 0x7F800000u);  // exponent 255
    }
    return patterns;
}

TEST(MathClassification, MatchesTheCLibrary) {
    for (std::uint32_t bits : FloatPatterns()) {
        const float f = std::bit_cast<float>(bits);
        const SoftFloat x = SoftFloat::FromRaw(bits);
        ASSERT_EQ(Math::IsNaN(x), std::isnan(f)) << std::hex << bits;
        ASSERT_EQ(Math::IsInf(x), std::isinf(f)) << std::hex << bits;
        ASSERT_EQ(Math::IsFinite(x), std::isfinite(f)) << std::hex << bits;
    }
}

TEST(MathReinterpretation, KeepsEveryBit) {
    for (std::uint32_t bits : FloatPatterns()) {
        const SoftFloat x = SoftFloat::FromRaw(bits);
        const auto asInt = std::bit_cast<std::int32_t>(bits);
        ASSERT_EQ(Math::AsInt(x), asInt);
        ASSERT_EQ(Math::AsUInt(x), bits);
        ASSERT_EQ(Math::AsInt(bits), asInt);
        ASSERT_EQ(Math::AsUInt(asInt), bits);
        ASSERT_EQ(Math::AsFloat(bits).RawValue(), bits);
        ASSERT_EQ(Math::AsFloat(asInt).RawValue(), bits);
        // The low half is the high half with some bits flipped, so the two always differ and a
        // swapped or dropped half shows up. Zero bits, for example, give 0x00000000A5A5A5A5.
        const std::uint64_t wide = (std::uint64_t{bits} << 32) | (bits ^ 0xA5A5A5A5u);
        ASSERT_EQ(Math::AsLong(wide), std::bit_cast<std::int64_t>(wide));
        ASSERT_EQ(Math::AsULong(std::bit_cast<std::int64_t>(wide)), wide);
    }
    EXPECT_EQ(Math::AsInt(SoftFloat::FromRaw(0x80000000u)), INT32_MIN);
    EXPECT_EQ(Math::AsUInt(SoftFloat::NaN()), 0xFFC00000u);
    // The lowest payload bit of a NaN must survive. Comparing as floats could not show this, since
    // NaN is unequal to itself.
    EXPECT_EQ(Math::AsFloat(0x7FC00001u).RawValue(), 0x7FC00001u);
}

TEST(MathClassification, IsPow2MatchesHasSingleBit) {
    std::vector<std::uint32_t> inputs = FloatPatterns();
    for (int k = 0; k < 32; ++k) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        // For k = 3 these are 8, 7, 9 and the pattern of -8. At k = 0 the second value is zero,
        // which is not a power of two, and at k = 31 the negation is the bit itself.
        inputs.insert(inputs.end(), {bit, bit - 1u, bit + 1u, 0u - bit});
    }
    for (std::uint32_t u : inputs) {
        const auto s = std::bit_cast<std::int32_t>(u);
        ASSERT_EQ(Math::IsPow2(u), std::has_single_bit(u)) << u;
        // Negative ints, INT_MIN included, are never powers of two.
        ASSERT_EQ(Math::IsPow2(s), s > 0 && std::has_single_bit(u)) << s;
    }
    EXPECT_FALSE(Math::IsPow2(-8));
    EXPECT_FALSE(Math::IsPow2(INT32_MIN));
    EXPECT_TRUE(Math::IsPow2(1073741824));
    // 2^31 is a power of two as an unsigned value, while the same bits as an int are INT32_MIN and
    // were rejected above.
    EXPECT_TRUE(Math::IsPow2(2147483648u));
}

}  // namespace
