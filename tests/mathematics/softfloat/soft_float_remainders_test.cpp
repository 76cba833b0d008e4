// Fmod, Remquo, Remainder and Scalbn: the edge cases as raw patterns, and
// each against the C library on random operands from several distributions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/softfloat/soft_float_math_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using namespace Testing;

constexpr std::uint32_t NaN = 0xFFC00000u;

TEST(SoftFloatRemainders, FmodEdgeCases) {
    const BinaryCase cases[] = {
        {0x40B00000u, 0x40000000u, 0x3FC00000u},  // (5.5, 2) -> 1.5
        {0xC0B00000u, 0x40000000u, 0xBFC00000u},  // (-5.5, 2) -> -1.5
        {0x40800000u, 0x40000000u, 0x00000000u},  // (4, 2) -> +0
        {0xC0800000u, 0x40000000u, 0x00000000u},  // (-4, 2) -> +0, not -0
        {0x40400000u, 0x40A00000u, 0x40400000u},  // (3, 5) -> 3
        {0x40E00000u, 0xC0000000u, 0x3F800000u},  // (7, -2) -> 1
        {0x501502F9u, 0x40400000u, 0x3F800000u},  // (10000000000, 3) -> 1
        {0x3F800000u, 0x7F800000u, 0x3F800000u},  // (1, +inf) -> 1
        {0x40400000u, 0xC0400000u, 0x00000000u},  // (3, -3): equal magnitudes -> +0
        {0x80000000u, 0x40000000u, 0x80000000u},  // (-0, 2) -> -0
        {0x00000003u, 0x00000002u, 0x00000001u},  // subnormals
        {0x00800001u, 0x00000003u, 0x00000000u},  // 2^-126 + 2^-149 = 2796203 * 3 * 2^-149
        {0x7F7FFFFFu, 0x00000001u, 0x00000000u},  // the longest division
        {0x3F800000u, 0x00000000u, NaN},          // (1, 0)
        {0x7F800000u, 0x3F800000u, NaN},          // (+inf, 1)
        {0x3F800000u, 0x7FC00001u, NaN},          // (1, NaN)
        {0x7FC00001u, 0x3F800000u, NaN},          // (NaN, 1)
    };
    ExpectBinary("Fmod", SoftFloatMath::Fmod, cases);
    EXPECT_EQ(Bits(Raw(0x40B00000u) % Raw(0x40000000u)), 0x3FC00000u);  // % is Fmod
}

struct RemquoCase {
    std::uint32_t x, y;
    std::uint32_t remainder;
    std::int32_t quotient;
};

TEST(SoftFloatRemainders, RemquoEdgeCases) {
    const RemquoCase cases[] = {
        {0x40A00000u, 0x40000000u, 0x3F800000u, 2},   // (5, 2) -> 1, 2
        {0x40E00000u, 0x40000000u, 0xBF800000u, 4},   // (7, 2) -> -1, 4
        {0xC0E00000u, 0x40000000u, 0x3F800000u, -4},  // (-7, 2) -> 1, -4
        {0x40800000u, 0x40000000u, 0x00000000u, 2},   // (4, 2) -> +0, 2
        {0xC0800000u, 0x40000000u, 0x80000000u, -2},  // (-4, 2) -> -0, -2
        {0x3F800000u, 0x40400000u, 0x3F800000u, 0},   // (1, 3) -> 1, 0
        {0x40000000u, 0x40400000u, 0xBF800000u, 1},   // (2, 3) -> -1, 1
        {0x40B00000u, 0x40000000u, 0xBF000000u, 3},   // (5.5, 2) -> -0.5, 3
        {0x40400000u, 0x40000000u, 0xBF800000u, 2},   // (3, 2) -> -1, 2: the tie goes to the even quotient
        {0x40200000u, 0x3F800000u, 0x3F000000u, 2},   // (2.5, 1) -> 0.5, 2
        {0x3F800000u, 0x40000000u, 0x3F800000u, 0},   // (1, 2): a tie with quotient 0 stays
        {0x3FC00000u, 0x40000000u, 0xBF000000u, 1},   // (1.5, 2): above half, one more 2
        {0x3F800000u, 0xC0400000u, 0x3F800000u, 0},   // (1, -3)
        {0x40000000u, 0xC0400000u, 0xBF800000u, -1},  // (2, -3)
        {0x80000000u, 0x40000000u, 0x80000000u, 0},   // (-0, 2): x itself
        {0x3F800000u, 0x00000000u, NaN, 0},           // (1, 0)
        {0xFF800000u, 0x3F800000u, NaN, 0},           // (-inf, 1)
        {0x3F800000u, 0xFFC00000u, NaN, 0},           // (1, NaN)
    };
    for (const RemquoCase& c : cases) {
        SoftFloat remainder = Raw(0x12345678u);
        std::int32_t quotient = 12345;
        SoftFloatMath::Remquo(Raw(c.x), Raw(c.y), remainder, quotient);
        EXPECT_EQ(Bits(remainder), c.remainder) << std::hex << "Remquo(0x" << c.x << ", 0x" << c.y << ")";
        EXPECT_EQ(quotient, c.quotient) << std::hex << "Remquo(0x" << c.x << ", 0x" << c.y << ")";
        EXPECT_EQ(Bits(SoftFloatMath::Remainder(Raw(c.x), Raw(c.y))), c.remainder);
    }
}

TEST(SoftFloatRemainders, RemquoOutputsMayAliasItsOperands) {
    SoftFloat x = Raw(0x40E00000u);  // 7
    SoftFloat y = Raw(0x40000000u);  // 2
    std::int32_t quotient = 0;
    SoftFloatMath::Remquo(x, y, x, quotient);
    EXPECT_EQ(Bits(x), 0xBF800000u);
    EXPECT_EQ(quotient, 4);
    SoftFloatMath::Remquo(Raw(0x40B00000u), y, y, quotient);  // (5.5, 2)
    EXPECT_EQ(Bits(y), 0xBF000000u);
    EXPECT_EQ(quotient, 3);
}

struct ScalbnCase {
    std::uint32_t x;
    std::int32_t n;
    std::uint32_t expected;
};

TEST(SoftFloatRemainders, ScalbnEdgeCases) {
    const ScalbnCase cases[] = {
        {0x3F800000u, 127, 0x7F000000u},
        {0x3F800000u, 128, 0x7F800000u},
        {0x3F800000u, -149, 0x00000001u},
        {0x3F800000u, -150, 0x00000000u},
        {0x40400000u, -1, 0x3FC00000u},   // (3, -1) -> 1.5
        {0x3FC00000u, -130, 0x000C0000u}, // (1.5, -130)
        {0xBFC00000u, -149, 0x80000001u}, // (-1.5, -149): truncated
        {0x00000001u, 276, 0x7F000000u},  // the smallest subnormal up to 2^127
        {0x00000001u, 277, 0x7F800000u},
        {0x7F7FFFFFu, -276, 0x00000001u}, // MaxValue down to the subnormals
        {0x3F800000u, 2147483647, 0x7F800000u},
        {0xBF800000u, -2147483647 - 1, 0x80000000u},
        {0x7FC00001u, 5, 0x7FC00001u},
        {0xFF800000u, -5, 0xFF800000u},
        {0x00000000u, 300, 0x00000000u},
    };
    for (const ScalbnCase& c : cases) {
        EXPECT_EQ(Bits(SoftFloatMath::Scalbn(Raw(c.x), c.n)), c.expected) << std::hex << "Scalbn(0x" << c.x << ", "
                                                                          << std::dec << c.n << ")";
    }
}

// Operand pairs whose remainders exercise short and long divisions,
// subnormals and wide exponent gaps.
std::uint32_t DrawOperand(RandomBits& random, int distribution) {
    switch (distribution) {
        case 0: return random.FiniteWithExponent(0, 254);    // any finite
        case 1: return random.FiniteWithExponent(120, 135);  // near 1
        case 2: return random.FiniteWithExponent(0, 3);      // subnormal and just above
        default: return random.FiniteWithExponent(230, 254); // large
    }
}

// fmodf is exact; the only difference allowed is the sign of an exact zero
// remainder, which is +0 here and x's sign in C.
TEST(SoftFloatRemainders, FmodMatchesTheCLibraryOnRandomOperands) {
    RandomBits random(0xF30Du);
    int failures = 0;
    for (int i = 0; i < 400000; ++i) {
        const std::uint32_t x = DrawOperand(random, i % 4);
        const std::uint32_t y = DrawOperand(random, (i / 4) % 4);
        const std::uint32_t actual = Bits(SoftFloatMath::Fmod(Raw(x), Raw(y)));
        std::uint32_t expected = ToBits(std::fmod(ToFloat(x), ToFloat(y)));
        if ((expected & 0x7FFFFFFFu) == 0) expected = 0;
        if (actual != expected && ++failures <= 5) {
            ADD_FAILURE() << std::hex << "Fmod(0x" << x << ", 0x" << y << ") = 0x" << actual << ", fmodf 0x"
                          << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

// remquof's remainder is exact and takes x's sign when zero, as here; its
// quotient is only promised in its low three bits and its sign.
TEST(SoftFloatRemainders, RemquoMatchesTheCLibraryOnRandomOperands) {
    RandomBits random(0x5E3Au);
    int failures = 0;
    for (int i = 0; i < 400000; ++i) {
        const std::uint32_t x = DrawOperand(random, i % 4);
        const std::uint32_t y = DrawOperand(random, (i / 4) % 4);
        SoftFloat remainder;
        std::int32_t quotient = 0;
        SoftFloatMath::Remquo(Raw(x), Raw(y), remainder, quotient);
        int cQuotient = 0;
        const std::uint32_t expected = ToBits(std::remquo(ToFloat(x), ToFloat(y), &cQuotient));
        const bool remainderMatches = Bits(remainder) == expected;
        const bool lowBitsMatch = (std::abs(quotient) & 7) == (std::abs(cQuotient) & 7);
        const bool signMatches = (cQuotient & 7) == 0 || (quotient < 0) == (cQuotient < 0);
        if (!(remainderMatches && lowBitsMatch && signMatches) && ++failures <= 5) {
            ADD_FAILURE() << std::hex << "Remquo(0x" << x << ", 0x" << y << ") = 0x" << Bits(remainder) << ", "
                          << std::dec << quotient << "; remquof " << std::hex << "0x" << expected << ", " << std::dec
                          << cQuotient;
        }
    }
    EXPECT_EQ(failures, 0);
}

// Scalbn is the exact product truncated toward zero where it is subnormal
// (scalbnf rounds to nearest there) and an infinity from 2^128 up.
TEST(SoftFloatRemainders, ScalbnIsTheExactProductTruncated) {
    RandomBits random(0x5CA1u);
    int failures = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::uint32_t x = DrawOperand(random, i % 4);
        const auto n = static_cast<std::int32_t>(random.Between(0, 700)) - 350;
        const std::uint32_t actual = Bits(SoftFloatMath::Scalbn(Raw(x), n));
        const std::uint32_t expected = TruncatedFloatBits(std::ldexp(static_cast<double>(ToFloat(x)), n));
        if (actual != expected && ++failures <= 5) {
            ADD_FAILURE() << std::hex << "Scalbn(0x" << x << ", " << std::dec << n << ") = 0x" << std::hex << actual
                          << ", expected 0x" << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace Vestrel::Mathematics
