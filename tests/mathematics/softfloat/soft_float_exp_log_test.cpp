// Exp, Log and Log2: the edge cases as raw patterns, and every few hundredth
// pattern within one unit in the last place of the correctly rounded value
// (double-precision C library results rounded to float).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/softfloat/soft_float_math_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using namespace Testing;

TEST(SoftFloatExpLog, ExpEdgeCases) {
    ExpectUnary("Exp", SoftFloatMath::Exp,
                {
                    {0x00000000u, 0x3F800000u},  // 0 -> 1
                    {0x38000000u, 0x3F800100u},  // 2^-15, through 1 + x
                    {0x3F800000u, 0x402DF854u},  // 1
                    {0xBF800000u, 0x3EBC5AB2u},  // -1
                    {0x40000000u, 0x40EC7325u},  // 2
                    {0x41200000u, 0x46AC14EEu},  // 10
                    {0x42B00000u, 0x7EF882B6u},  // 88
                    {0xC2AE0000u, 0x00B33686u},  // -87, through Scalbn with k = -126
                    {0x7FC00001u, 0x7FC00001u},  // NaN unchanged
                    {0x42B20000u, 0x7F800000u},  // 89 -> +inf
                    {0xC2D00000u, 0x00000000u},  // -104 -> +0
                    {0xFF800000u, 0x00000000u},  // -inf -> +0
                    {0x7F800000u, 0x7F800000u},  // +inf
                });
}

TEST(SoftFloatExpLog, LogEdgeCases) {
    ExpectUnary("Log", SoftFloatMath::Log,
                {
                    {0x3F800000u, 0x00000000u},  // 1 -> +0
                    {0x40000000u, 0x3F317217u},  // 2
                    {0x3F000000u, 0xBF317217u},  // 0.5
                    {0x41200000u, 0x40135D8Du},  // 10
                    {0x00080000u, 0xC2B437E0u},  // 2^-130, subnormal
                    {0x00000000u, 0xFF800000u},  // +0 -> -inf
                    {0x80000000u, 0xFF800000u},  // -0 -> -inf
                    {0xBF800000u, 0xFFC00000u},  // -1
                    {0xFF800000u, 0xFFC00000u},  // -inf
                    {0x7F800000u, 0x7F800000u},  // +inf
                    {0x7FC00001u, 0x7FC00001u},  // a NaN with the sign clear comes back
                    {0xFFC00001u, 0xFFC00000u},  // one with the sign set does not
                });
}

TEST(SoftFloatExpLog, Log2EdgeCases) {
    ExpectUnary("Log2", SoftFloatMath::Log2,
                {
                    {0x3F800000u, 0x00000000u},  // 1 -> +0
                    {0x41000000u, 0x40400000u},  // 8 -> 3 exactly
                    {0x3F000000u, 0xBF800000u},  // 0.5 -> -1
                    {0x00080000u, 0xC3020000u},  // 2^-130 -> -130
                    {0x41200000u, 0x40549A78u},  // 10
                    {0x00000000u, 0xFF800000u},
                    {0x80000000u, 0xFF800000u},
                    {0xC1200000u, 0xFFC00000u},
                    {0x7F800000u, 0x7F800000u},
                    {0x7FC00001u, 0x7FC00001u},
                });
}

TEST(SoftFloatExpLog, ExpIsWithinOneUlp) {
    ExpectWithinUlps({"Exp", SoftFloatMath::Exp, [](double v) { return std::exp(v); }}, 1, 307);
}

TEST(SoftFloatExpLog, LogIsWithinOneUlp) {
    ExpectWithinUlps({"Log", SoftFloatMath::Log, [](double v) { return std::log(v); }}, 1, 1021);
}

TEST(SoftFloatExpLog, Log2IsWithinOneUlp) {
    ExpectWithinUlps({"Log2", SoftFloatMath::Log2, [](double v) { return std::log2(v); }}, 1, 1021);
}

// Where Exp's result is in the subnormals or Log's argument is, and around 1
// where Log's result is tiny: every fifth pattern.
TEST(SoftFloatExpLog, DenseRangesAreWithinOneUlp) {
    const struct {
        Accuracy function;
        std::uint32_t first, last;
    } ranges[] = {
        {{"Exp", SoftFloatMath::Exp, [](double v) { return std::exp(v); }}, 0xC2AEAC50u, 0xC2D00000u},
        {{"Exp", SoftFloatMath::Exp, [](double v) { return std::exp(v); }}, 0x42B00000u, 0x42B17300u},
        {{"Log", SoftFloatMath::Log, [](double v) { return std::log(v); }}, 0x3F7F0000u, 0x3F810000u},
        {{"Log2", SoftFloatMath::Log2, [](double v) { return std::log2(v); }}, 0x3F7F0000u, 0x3F810000u},
        {{"Log", SoftFloatMath::Log, [](double v) { return std::log(v); }}, 0x00000001u, 0x00010000u},
    };
    for (const auto& range : ranges) {
        int failures = 0;
        for (std::uint32_t raw = range.first; raw <= range.last; raw += 5) {
            const std::uint32_t actual = Bits(range.function.soft(Raw(raw)));
            const std::uint32_t expected = NearestFloatBits(range.function.reference(static_cast<double>(ToFloat(raw))));
            if (UlpDistance(actual, expected) > 1 && ++failures <= 5) {
                ADD_FAILURE() << std::hex << range.function.name << "(0x" << raw << ") = 0x" << actual
                              << ", nearest 0x" << expected;
            }
        }
        EXPECT_EQ(failures, 0) << range.function.name;
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
