/*
 * Checks the bit counting, reversal, rotation, power-of-two and logarithm functions in two ways.
 * The oracle tests run a shared set of edge patterns and seeded random words through each function
 * and compare with the standard bit header or, for reversal, a simple loop. Signed overloads get
 * the same bits as the unsigned ones and must agree bit for bit. The value tests then pin literal
 * results for zero, negatives and overflow, where the standard functions are undefined or give
 * something else.
 */
#include "mathematics/functions/bit_operations.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

namespace {

namespace Math = Vestrel::Mathematics::Math;

constexpr std::int32_t IntMin = INT32_MIN;
constexpr std::int64_t LongMin = INT64_MIN;

// Edge patterns plus a fixed-seed random sample, for the <bit> oracles.
template <typename Word>
std::vector<Word> Inputs() {
    std::vector<Word> values;
    // sizeof counts bytes, so this is 32 or 64 for the two word types used.
    constexpr int width = sizeof(Word) * 8;
    for (int k = 0; k < width; ++k) {
        const Word bit = static_cast<Word>(Word{1} << k);
        // Each power of two comes with its neighbours, its complement and its negation. For k = 0
        // that is 1, 0, 2, all ones but the lowest bit, and all ones, so zero is always among the
        // inputs. The casts bring results back to Word.
        values.insert(values.end(), {bit, static_cast<Word>(bit - 1), static_cast<Word>(bit + 1),
                                     static_cast<Word>(~bit), static_cast<Word>(0 - bit)});
    }
    // A constant seed gives the same sample on each run, so a failing word can be reproduced.
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 4000; ++i) {
        // Vary the number of significant bits so every count is reached.
        values.push_back(static_cast<Word>(random() >> (random() % 64)));
    }
    return values;
}

// The counts of the unsigned word and of the same bits as a signed word.
template <typename Word>
void ExpectCountsMatchBitHeader() {
    for (Word x : Inputs<Word>()) {
        // The conversion keeps the bits, so for a word with the top bit set s is negative and the
        // signed overload must count its sign bit like any other.
        const auto s = static_cast<std::make_signed_t<Word>>(x);
        // ASSERT ends the helper at the first mismatch, which avoids thousands of repeated
        // failures.
        ASSERT_EQ(Math::CountBits(x), std::popcount(x)) << x;
        ASSERT_EQ(Math::CountBits(s), std::popcount(x)) << x;
        ASSERT_EQ(Math::LeadingZeroesCount(x), std::countl_zero(x)) << x;
        ASSERT_EQ(Math::LeadingZeroesCount(s), std::countl_zero(x)) << x;
        ASSERT_EQ(Math::TrailingZeroesCount(x), std::countr_zero(x)) << x;
        ASSERT_EQ(Math::TrailingZeroesCount(s), std::countr_zero(x)) << x;
        if constexpr (sizeof(Word) == 4) {  // FloorLog2 is 32-bit only
            // The bit width of 8 is 4, giving 3. The width of zero is 0, so zero gives -1.
            ASSERT_EQ(Math::FloorLog2(x), static_cast<int>(std::bit_width(x)) - 1) << x;
            // A negative input has bit 31 set, so its result is 31.
            ASSERT_EQ(Math::FloorLog2(s), static_cast<int>(std::bit_width(x)) - 1) << x;
        }
    }
}

TEST(BitOperationsOracle, CountsMatchBitHeader32) { ExpectCountsMatchBitHeader<std::uint32_t>(); }

TEST(BitOperationsOracle, CountsMatchBitHeader64) { ExpectCountsMatchBitHeader<std::uint64_t>(); }

// Counts include zero, negatives, INT_MIN and counts beyond the width.
const std::int32_t RotationCounts[] = {0, 1, 5, 31, 32, 33, 63, 64, 65, -1, -31, -32, -33, IntMin, INT32_MAX};

// Rotations of the unsigned word and of the same bits as a signed word by n.
template <typename Word>
void ExpectRotationsMatchBitHeader(std::int32_t n) {
    using Signed = std::make_signed_t<Word>;
    for (Word x : Inputs<Word>()) {
        const auto s = static_cast<Signed>(x);
        // The standard rotation takes the count modulo the width and treats a negative count as a
        // turn the other way. The smallest int is a multiple of both 32 and 64 and leaves the word
        // unchanged, while simply negating that count would overflow.
        ASSERT_EQ(Math::RotateBitsLeft(x, n), std::rotl(x, n)) << x << " by " << n;
        ASSERT_EQ(Math::RotateBitsRight(x, n), std::rotr(x, n)) << x << " by " << n;
        ASSERT_EQ(Math::RotateBitsLeft(s, n), static_cast<Signed>(std::rotl(x, n))) << x << " by " << n;
        // A right rotation of a signed word must bring in the bits that fell off, not copies of
        // the sign bit.
        ASSERT_EQ(Math::RotateBitsRight(s, n), static_cast<Signed>(std::rotr(x, n))) << x << " by " << n;
    }
}

TEST(BitOperationsOracle, RotationsMatchBitHeader) {
    for (std::int32_t n : RotationCounts) {
        // An ASSERT inside the helper leaves only the helper. This wrapper passes the failure on,
        // so the loop stops too.
        ASSERT_NO_FATAL_FAILURE(ExpectRotationsMatchBitHeader<std::uint32_t>(n));
        ASSERT_NO_FATAL_FAILURE(ExpectRotationsMatchBitHeader<std::uint64_t>(n));
    }
}

// std::bit_ceil is defined up to the top power of two; beyond it the rule is
// checked on the Part's own values below.
TEST(BitOperationsOracle, PowersAndLogarithmsMatchBitHeader) {
    for (std::uint32_t x : Inputs<std::uint32_t>()) {
        // Zero is left out because bit_ceil gives 1 for it where CeilPow2 gives 0. Above the top
        // power the standard result does not fit and is undefined.
        if (x == 0 || x > 0x80000000u) {
            continue;
        }
        ASSERT_EQ(Math::CeilPow2(x), std::bit_ceil(x)) << x;
        // Taking one off first keeps exact powers from being rounded up: 8 becomes 7 with width 3,
        // while 9 becomes 8 with width 4. For 1 the width of 0 gives 0.
        ASSERT_EQ(Math::CeilLog2(x), static_cast<int>(std::bit_width(x - 1))) << x;
        // The largest power of two in a signed 32-bit int is 2^30, so larger inputs have no
        // positive answer to compare.
        if (x <= 0x40000000u) {
            ASSERT_EQ(Math::CeilPow2(static_cast<std::int32_t>(x)), static_cast<std::int32_t>(std::bit_ceil(x))) << x;
        }
        // The logarithm is a small exponent and fits for every positive int, so this limit is
        // wider than the one for CeilPow2.
        if (x < 0x80000000u) {
            ASSERT_EQ(Math::CeilLog2(static_cast<std::int32_t>(x)), static_cast<int>(std::bit_width(x - 1))) << x;
        }
    }
    for (std::uint64_t x : Inputs<std::uint64_t>()) {
        if (x == 0 || x > 0x8000000000000000ull) {
            continue;
        }
        ASSERT_EQ(Math::CeilPow2(x), std::bit_ceil(x)) << x;
        // 2^62 plays the same role for signed 64-bit values.
        if (x <= 0x4000000000000000ull) {
            ASSERT_EQ(Math::CeilPow2(static_cast<std::int64_t>(x)), static_cast<std::int64_t>(std::bit_ceil(x))) << x;
        }
    }
}

// Slow reference for ReverseBits: bit i moves to width - 1 - i, so bit 0 of a 32-bit word lands in
// bit 31. The one being shifted has type Word, as shifting a plain int by up to 63 would be
// undefined.
template <typename Word>
Word ReverseOneBitAtATime(Word x) {
    constexpr int width = sizeof(Word) * 8;
    Word result = 0;
    for (int i = 0; i < width; ++i) {
        if ((x >> i) & 1u) {
            result = static_cast<Word>(result | (Word{1} << (width - 1 - i)));
        }
    }
    return result;
}

TEST(BitOperationsOracle, ReverseBitsMirrorsEveryBit) {
    for (std::uint32_t x : Inputs<std::uint32_t>()) {
        ASSERT_EQ(Math::ReverseBits(x), ReverseOneBitAtATime(x)) << x;
        ASSERT_EQ(Math::ReverseBits(static_cast<std::int32_t>(x)), static_cast<std::int32_t>(ReverseOneBitAtATime(x)));
    }
    for (std::uint64_t x : Inputs<std::uint64_t>()) {
        ASSERT_EQ(Math::ReverseBits(x), ReverseOneBitAtATime(x)) << x;
        ASSERT_EQ(Math::ReverseBits(static_cast<std::int64_t>(x)), static_cast<std::int64_t>(ReverseOneBitAtATime(x)));
    }
}

// ---- The documented values, one table per family where the oracles above
// do not reach (signed wrap-arounds, zero, values past the top power of two).

TEST(BitOperationsValues, Counts) {
    EXPECT_EQ(Math::CountBits(-1), 32);
    EXPECT_EQ(Math::CountBits(std::int64_t{-1}), 64);
    EXPECT_EQ(Math::CountBits(0x80000000u), 1);
    EXPECT_EQ(Math::CountBits(0), 0);
    // Zero has no set bit, and the answer is the full width.
    EXPECT_EQ(Math::LeadingZeroesCount(0), 32);
    EXPECT_EQ(Math::LeadingZeroesCount(1), 31);
    EXPECT_EQ(Math::LeadingZeroesCount(-1), 0);
    EXPECT_EQ(Math::LeadingZeroesCount(std::uint64_t{0}), 64);
    EXPECT_EQ(Math::LeadingZeroesCount(std::uint64_t{1}), 63);
    EXPECT_EQ(Math::LeadingZeroesCount(std::uint64_t{1} << 63), 0);
    // Bit 32 is set with 31 bits above it. A count that looked only at the low half would miss it.
    EXPECT_EQ(Math::LeadingZeroesCount(std::uint64_t{1} << 32), 31);
    EXPECT_EQ(Math::TrailingZeroesCount(0), 32);
    EXPECT_EQ(Math::TrailingZeroesCount(1), 0);
    EXPECT_EQ(Math::TrailingZeroesCount(IntMin), 31);
    EXPECT_EQ(Math::TrailingZeroesCount(std::uint64_t{0}), 64);
    EXPECT_EQ(Math::TrailingZeroesCount(std::uint64_t{1} << 63), 63);
}

TEST(BitOperationsValues, ReversalsAndRotations) {
    EXPECT_EQ(Math::ReverseBits(1), IntMin);
    EXPECT_EQ(Math::ReverseBits(std::uint64_t{1}), std::uint64_t{1} << 63);
    EXPECT_EQ(Math::ReverseBits(0x0000FFFFu), 0xFFFF0000u);
    EXPECT_EQ(Math::RotateBitsLeft(0x80000001u, 1), 0x00000003u);
    EXPECT_EQ(Math::RotateBitsLeft(0x80000001u, 33), 0x00000003u);
    // -2 is 0xFFFFFFFE. Its top bit comes round into bit 0, giving 0xFFFFFFFD, which is -3.
    EXPECT_EQ(Math::RotateBitsLeft(-2, 1), -3);
    EXPECT_EQ(Math::RotateBitsRight(std::uint64_t{1}, 1), std::uint64_t{1} << 63);
    EXPECT_EQ(Math::RotateBitsRight(0x12345678u, -1), Math::RotateBitsLeft(0x12345678u, 1));
}

// The fields are 64-bit so that the table holds every 32-bit input and result without narrowing.
struct CeilPow2Case {
    std::int64_t input;
    std::int64_t expected;
};

TEST(BitOperationsValues, CeilPow2) {
    // The results follow from unsigned arithmetic: subtract one, fill all bits below the highest
    // set one, add one. 3 becomes 2, then 3, then 4. For -5 the fill gives all ones, and adding
    // one wraps to 0. The smallest int becomes 0x7FFFFFFF and returns to itself.
    const CeilPow2Case intCases[] = {
        {0, 0}, {1, 1}, {3, 4}, {1 << 30, 1 << 30}, {(1 << 30) + 1, IntMin}, {INT32_MAX, IntMin},
        {-5, 0}, {-1, 0}, {IntMin + 1, 0}, {IntMin, IntMin},
    };
    for (const auto& c : intCases) {
        EXPECT_EQ(Math::CeilPow2(static_cast<std::int32_t>(c.input)), c.expected) << c.input;
    }
    EXPECT_EQ(Math::CeilPow2(0u), 0u);
    EXPECT_EQ(Math::CeilPow2(0x80000000u), 0x80000000u);
    // The next power would be 2^32, which does not fit, so the result wraps to 0.
    EXPECT_EQ(Math::CeilPow2(0x80000001u), 0u);
    EXPECT_EQ(Math::CeilPow2(0xFFFFFFFFu), 0u);
    EXPECT_EQ(Math::CeilPow2(std::uint64_t{1} << 63), std::uint64_t{1} << 63);
    EXPECT_EQ(Math::CeilPow2((std::uint64_t{1} << 63) + 1), 0u);
    EXPECT_EQ(Math::CeilPow2(std::uint64_t{0}), 0u);
    EXPECT_EQ(Math::CeilPow2((std::int64_t{1} << 62) + 1), LongMin);
    EXPECT_EQ(Math::CeilPow2(LongMin), LongMin);
    EXPECT_EQ(Math::CeilPow2(std::int64_t{-5}), 0);
}

TEST(BitOperationsValues, Logarithms) {
    // The two arrays pair up by index. Zero minus one wraps to all ones, hence 32. The smallest
    // int minus one is 0x7FFFFFFF, 31 bits wide, while its successor gives 0x80000000 and so 32.
    const std::int32_t ceilInputs[] = {1, 2, 3, 0, -1, IntMin, IntMin + 1};
    const std::int32_t ceilExpected[] = {0, 1, 2, 32, 32, 31, 32};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Math::CeilLog2(ceilInputs[i]), ceilExpected[i]) << ceilInputs[i];
    }
    EXPECT_EQ(Math::CeilLog2(0xFFFFFFFFu), 32);
    EXPECT_EQ(Math::CeilLog2(0x80000001u), 32);
    EXPECT_EQ(Math::CeilLog2(0x80000000u), 31);
    EXPECT_EQ(Math::CeilLog2(0u), 32);
    EXPECT_EQ(Math::FloorLog2(0), -1);
    EXPECT_EQ(Math::FloorLog2(1), 0);
    EXPECT_EQ(Math::FloorLog2(3), 1);
    EXPECT_EQ(Math::FloorLog2(-1), 31);
    EXPECT_EQ(Math::FloorLog2(0u), -1);
}

// Everything above is constexpr; the tables are built at compile time.
static_assert(Math::LeadingZeroesCount(0x00010000u) == 15 && Math::TrailingZeroesCount(std::int64_t{LongMin}) == 63);

}  // namespace
