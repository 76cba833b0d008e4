// Floor, Ceil, Trunc and Round: the edge cases as raw patterns, and every
// function against the C library over a sweep of all patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/softfloat/soft_float_math_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using namespace Testing;

using Unary = SoftFloat (*)(SoftFloat);

// Pins the four rounding functions down to the bit. Small tables of input and expected patterns go
// through ExpectUnary, one table per function, and a last test runs all four through function
// pointers against their C counterparts. Results are compared as raw patterns and not as floats,
// because a float comparison would take -0 for +0 and could never match a NaN. A change to how a
// function treats signs of zero or NaN payloads therefore has to be made both in its table and in
// the sweep's exceptions.
TEST(SoftFloatRounding, FloorEdgeCases) {
    // 8388607.5 (0x4AFFFFFF) lies in the last binade that still has a fraction bit: its exponent
    // is 149 - 127 = 22, which leaves one bit for the half, and clearing it gives 0x4AFFFFFE.
    ExpectUnary("Floor", SoftFloatMath::Floor,
                {
                    {0xBF000000u, 0xBF800000u},  // -0.5 -> -1
                    {0x3F000000u, 0x00000000u},  // 0.5 -> +0
                    {0x80000000u, 0x80000000u},  // -0 stays -0
                    {0xC0200000u, 0xC0400000u},  // -2.5 -> -3
                    {0x4AFFFFFFu, 0x4AFFFFFEu},  // 8388607.5 -> 8388607
                    {0xBF7FFFFFu, 0xBF800000u},  // just above -1 -> -1
                    {0xBFC00000u, 0xC0000000u},  // -1.5 -> -2 (the carry reaches the exponent)
                    {0x00000001u, 0x00000000u},  // smallest subnormal -> +0
                    {0x80000001u, 0xBF800000u},  // its negative -> -1
                    {0x7FC00001u, 0x7FC00001u},  // NaN unchanged
                    {0x7F800000u, 0x7F800000u},
                    {0xFF800000u, 0xFF800000u},
                });
}

TEST(SoftFloatRounding, CeilEdgeCases) {
    // The mirror of Floor: a positive fraction moves up to the next integer, while a negative one
    // is dropped and keeps its sign, so -0.5 must give 0x80000000 and not +0.
    ExpectUnary("Ceil", SoftFloatMath::Ceil,
                {
                    {0xBF000000u, 0x80000000u},  // -0.5 -> -0
                    {0x3E4CCCCDu, 0x3F800000u},  // 0.2 -> 1
                    {0x00000000u, 0x00000000u},  // +0 stays +0
                    {0x80000000u, 0x80000000u},  // -0 stays -0
                    {0x40200000u, 0x40400000u},  // 2.5 -> 3
                    {0xC0200000u, 0xC0000000u},  // -2.5 -> -2
                    {0x3FC00000u, 0x40000000u},  // 1.5 -> 2
                    {0xFFC00001u, 0xFFC00001u},
                });
}

TEST(SoftFloatRounding, TruncEdgeCases) {
    // The fraction is dropped whatever the sign, and the sign survives even when nothing else
    // does: the smallest negative subnormal 0x80000001 becomes -0.
    ExpectUnary("Trunc", SoftFloatMath::Trunc,
                {
                    {0xBFD9999Au, 0xBF800000u},  // -1.7 -> -1
                    {0xBE99999Au, 0x80000000u},  // -0.3 -> -0
                    {0x3F7FFFFFu, 0x00000000u},  // 0.99999994 -> +0
                    {0x4AFFFFFFu, 0x4AFFFFFEu},  // 8388607.5 -> 8388607
                    {0x4B000001u, 0x4B000001u},  // 2^23 + 1 is whole
                    {0x80000001u, 0x80000000u},
                    {0x7FC00001u, 0x7FC00001u},
                });
}

TEST(SoftFloatRounding, RoundEdgeCases) {
    // Halves go away from zero, so 2.5 and -2.5 give 3 and -3. 0.49999997 catches an
    // implementation that adds 0.5 and floors: with a sum rounded to nearest it reaches 1.0 and
    // the result would be 1.
    ExpectUnary("Round", SoftFloatMath::Round,
                {
                    {0x40200000u, 0x40400000u},  // 2.5 -> 3
                    {0xC0200000u, 0xC0400000u},  // -2.5 -> -3
                    {0x3EFFFFFFu, 0x00000000u},  // 0.49999997 -> +0
                    {0xBE99999Au, 0x00000000u},  // -0.3 -> +0
                    {0x80000000u, 0x00000000u},  // -0 -> +0
                    {0xBF000000u, 0xBF800000u},  // -0.5 -> -1
                    {0x3F000000u, 0x3F800000u},  // 0.5 -> 1
                    {0x4AFFFFFFu, 0x4B000000u},  // 8388607.5 -> 8388608
                    {0x3FC00000u, 0x40000000u},  // 1.5 -> 2
                    {0x3F7FFFFFu, 0x3F800000u},  // 0.99999994 -> 1
                    {0x4B000001u, 0x4B000001u},
                    {0xFF800000u, 0xFF800000u},
                    {0x7FC00001u, 0x7FC00001u},
                });
}

// The C functions round the same way; the differences the rules allow are a
// NaN's pattern (the C library may quiet it) and, for Round, the +0 it gives
// for every |x| < 0.5 where roundf keeps the sign.
TEST(SoftFloatRounding, MatchesTheCLibraryOnEveryFewHundredthPattern) {
    struct Function {
        const char* name;
        Unary soft;
        float (*reference)(float);
        bool positiveZeroBelowHalf;
    };
    // The lambdas capture nothing, so they convert to plain function pointers, and their float
    // parameter selects the single-precision overload.
    const Function functions[] = {
        {"Floor", SoftFloatMath::Floor, [](float v) { return std::floor(v); }, false},
        {"Ceil", SoftFloatMath::Ceil, [](float v) { return std::ceil(v); }, false},
        {"Trunc", SoftFloatMath::Trunc, [](float v) { return std::trunc(v); }, false},
        {"Round", SoftFloatMath::Round, [](float v) { return std::round(v); }, true},
    };
    for (const Function& function : functions) {
        // Counted afresh for each function, so one failing function does not hide or inflate the
        // result of the next.
        int failures = 0;
        SweepPatterns(251, [&](std::uint32_t raw) {
            const std::uint32_t actual = Bits(function.soft(Raw(raw)));
            std::uint32_t expected = ToBits(function.reference(ToFloat(raw)));
            if (IsNaNPattern(raw)) expected = raw;  // passed through unchanged
            // Only an expected -0 is changed: for -0.3 the library gives 0x80000000 and the test
            // wants 0, while -0.5 rounds to -1 and is left alone.
            if (function.positiveZeroBelowHalf && expected == 0x80000000u) expected = 0;
            // The order of the two conditions matters: the counter moves only on a mismatch, and
            // it goes on counting after the five printed ones so that the final check shows the
            // full total.
            if (actual != expected && ++failures <= 5) {
                ADD_FAILURE() << std::hex << function.name << "(0x" << raw << ") = 0x" << actual << ", C library 0x"
                              << expected;
            }
        });
        EXPECT_EQ(failures, 0) << function.name;
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
