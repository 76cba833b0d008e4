// The bit-field helpers and normalisation tables against <bit>.
#include "mathematics/softfloat/soft_float_bits.h"
#include "mathematics/softfloat/soft_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {
namespace {

// Besides single bits, each k also tries the run of ones below the bit and the bit joined with bit
// 0, so a count that depends on anything but the highest set bit would show. At k = 0, bit - 1 is
// 0, which again expects 32.
TEST(SoftFloatBits, ClzCountsLeadingZeros) {
    EXPECT_EQ(SoftFloatBits::Clz(0), 32);
    for (int k = 0; k < 32; ++k) {
        const std::uint32_t bit = 1u << k;
        EXPECT_EQ(SoftFloatBits::Clz(bit), std::countl_zero(bit)) << k;
        EXPECT_EQ(SoftFloatBits::Clz(bit - 1), std::countl_zero(bit - 1)) << k;
        EXPECT_EQ(SoftFloatBits::Clz(bit | 1u), std::countl_zero(bit | 1u)) << k;
    }
    Testing::RandomBits random(0x5EED0003u);
    for (int i = 0; i < 100000; ++i) {
        // The random right shift spreads the leading-zero counts; unshifted, half of all 32-bit
        // values would have a count of 0.
        const std::uint32_t x = random.Next32() >> random.Between(0, 31);
        ASSERT_EQ(SoftFloatBits::Clz(x), std::countl_zero(x)) << x;
    }
}

TEST(SoftFloatBits, BitScanReverse8GivesTheHighestSetBit) {
    for (int b = 0; b < 256; ++b) {
        // bit_width(0) is 0, so b = 0 must give -1. For b = 80 the width is 7 and the expected
        // index 6.
        EXPECT_EQ(SoftFloatBits::BitScanReverse8(b), std::bit_width(static_cast<unsigned>(b)) - 1) << b;
    }
}

// Every 31-bit magnitude shifted left by its table amount has its top bit in
// bits 23..30, the range the addition's normalisation relies on.
TEST(SoftFloatBits, NormalizeAmountsBringTheTopBitIntoTheSecondHighByte) {
    for (int top = 0; top < 31; ++top) {
        const std::uint32_t x = 1u << top;
        // The index is the leading-zero count, 31 - top, so this loop reads entries 1 to 31.
        const int amount = SoftFloatBits::s_normalizeAmounts[static_cast<std::size_t>(std::countl_zero(x))];
        const int shiftedTop = top + amount;
        EXPECT_GE(shiftedTop, 23) << top;
        EXPECT_LE(shiftedTop, 30) << top;
        // The range 23..30 is eight wide, so just one multiple of 8 fits each top bit: 24 for top
        // = 0, 8 for top = 22, 0 for top = 23.
        EXPECT_EQ(amount % 8, 0) << top;
    }
}

// The addition normalises its sum with a leading-zero count; walking the
// tables instead (Clz, whole bytes from s_normalizeAmounts, the rest from
// s_msb) must give the same significand and exponent.
TEST(SoftFloatBits, SumNormalisationMatchesTheTableWalk) {
    // Needs a magnitude in 1..2^31 - 1. Magnitude 1 gives byteShift 24, then 2^24 >> 23 = 2 and
    // bitShift 1, so the significand is 2^23 and the exponent change -23.
    auto check = [](std::uint32_t magnitude) {
        const int byteShift = SoftFloatBits::s_normalizeAmounts[static_cast<std::size_t>(SoftFloatBits::Clz(magnitude))];
        const std::uint32_t widened = magnitude << byteShift;
        const int bitShift = SoftFloatBits::BitScanReverse8(static_cast<int>(widened >> 23));
        const auto normalized = SoftFloatKernels::NormalizeSum(magnitude);
        EXPECT_EQ(normalized.significand, widened >> bitShift) << magnitude;
        EXPECT_EQ(normalized.exponentChange, bitShift - byteShift) << magnitude;
    };
    for (int top = 0; top < 31; ++top) {
        for (const std::uint32_t low : {0u, 1u, 0x55555555u, 0xFFFFFFFFu}) check((1u << top) | (low & ((1u << top) - 1)));
    }
    Testing::RandomBits random(0x5EED0006u);
    // The shift by one keeps bit 31 clear, and the final OR keeps the value non-zero, since zero
    // has no top bit to normalise.
    for (int i = 0; i < 200000; ++i) check(((random.Next32() >> 1) >> random.Between(0, 30)) | 1u);
}

// Mantissa carries the sign and, for a non-zero field, the implicit bit 0x800000; subnormals go
// without it. Field 255 is expected as -128, not 128.
TEST(SoftFloatBits, NamedFieldsOfEdgePatterns) {
    struct Case {
        std::uint32_t raw;
        int exponent;
        std::int32_t mantissa;
    };
    const Case cases[] = {
        {0x00000000u, -127, 0},
        {0x80000000u, -127, 0},
        {0x7F800000u, -128, 0x800000},
        {0xFFC00000u, -128, -0xC00000},
        {0xBF800000u, 0, -8388608},
        {0x00000001u, -127, 1},
        {0x807FFFFFu, -127, -0x7FFFFF},
        {0x7F7FFFFFu, 127, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftFloatBits::Exponent(c.raw), c.exponent) << std::hex << c.raw;
        EXPECT_EQ(SoftFloatBits::Mantissa(c.raw), c.mantissa) << std::hex << c.raw;
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
