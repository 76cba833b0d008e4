// SoftFloat +, *, /, the int conversion and its inverse against the
// processor. The arithmetic is not IEEE round-toward-zero, but a rule on the
// exact value reproduces it from the processor's round-toward-zero results:
//   + : operands more than 25 exponent fields apart give the larger one;
//       otherwise, with g = 2^(max(e(p), 1) - 156), S = floor((a + b) / g)
//       (exact in double); S = 0 gives +0, else S * g narrowed toward zero.
//   * : with u = 2^(Ea + Eb - 277), floor(a * b / u) * u narrowed toward
//       zero (a * b is exact in double).
//   / : the processor's quotient toward zero, with the lowest bit cleared
//       when the dividend's significand is below the divisor's and the
//       result is normal.
// Magnitudes of 2^128 and up give a signed infinity in all three.
// Zeros, infinities and NaNs are covered by soft_float_arithmetic_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "mathematics/softfloat/soft_float.h"
#include "tests/mathematics/softfloat/processor_oracle.h"
#include "tests/mathematics/softfloat/soft_float_exact_rule.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::ExpectedProduct;
using Testing::ExpectedQuotient;
using Testing::ExpectedSum;
using Testing::Field;
using Testing::Raw;
using Testing::RandomBits;
using Testing::ToBits;
using Testing::ToFloat;

constexpr int PairsPerDistribution = 400000;

using PairSource = std::function<std::pair<std::uint32_t, std::uint32_t>(RandomBits&)>;
struct Distribution {
    std::string name;
    PairSource next;
};

std::uint32_t ClampField(int field) { return static_cast<std::uint32_t>(std::clamp(field, 0, 254)); }
int Offset(RandomBits& random, int low, int high) {
    return low + static_cast<int>(random.Between(0, static_cast<std::uint32_t>(high - low)));
}

// Finite non-zero pairs from the distributions every operator shares.
std::vector<Distribution> CommonDistributions() {
    return {
        {"all exponents", [](RandomBits& r) { return std::pair{r.FiniteWithExponent(0, 254), r.FiniteWithExponent(0, 254)}; }},
        {"near one", [](RandomBits& r) { return std::pair{r.FiniteWithExponent(125, 128), r.FiniteWithExponent(125, 128)}; }},
        {"subnormal", [](RandomBits& r) { return std::pair{r.FiniteWithExponent(0, 1), r.FiniteWithExponent(0, 2)}; }},
        {"subnormal with any", [](RandomBits& r) {
             const std::uint32_t tiny = r.FiniteWithExponent(0, 0);
             const std::uint32_t any = r.FiniteWithExponent(0, 254);
             return (r.Next32() & 1u) != 0 ? std::pair{tiny, any} : std::pair{any, tiny};
         }},
        {"few fraction bits", [](RandomBits& r) {  // exact results and long carries
             const std::uint32_t mask = 0xFF800000u | (0x7FFFFFu << r.Between(16, 23));
             return std::pair{r.FiniteWithExponent(100, 150) & mask, r.FiniteWithExponent(100, 150) & (mask | 0x7FFF80u)};
         }},
    };
}

void CheckAgainstOracle(const char* op, const std::vector<Distribution>& distributions,
                        std::uint32_t (*actual)(std::uint32_t, std::uint32_t),
                        std::uint32_t (*expected)(std::uint32_t, std::uint32_t)) {
    const Testing::RoundTowardZeroScope towardZero;
    ASSERT_TRUE(towardZero.Active()) << "could not switch the processor to round-toward-zero";
    RandomBits random(0x5EED1000u);
    for (const Distribution& distribution : distributions) {
        int failures = 0;
        for (int i = 0; i < PairsPerDistribution; ++i) {
            const auto [a, b] = distribution.next(random);
            const std::uint32_t got = actual(a, b);
            const std::uint32_t want = expected(a, b);
            if (got != want && ++failures <= 5) {
                ADD_FAILURE() << distribution.name << ": 0x" << std::hex << a << " " << op << " 0x" << b
                              << " gave 0x" << got << ", the processor's rule gives 0x" << want;
            }
        }
        EXPECT_EQ(failures, 0) << distribution.name;
    }
}

std::uint32_t SoftSum(std::uint32_t a, std::uint32_t b) { return (Raw(a) + Raw(b)).RawValue(); }
std::uint32_t SoftProduct(std::uint32_t a, std::uint32_t b) { return (Raw(a) * Raw(b)).RawValue(); }
std::uint32_t SoftQuotient(std::uint32_t a, std::uint32_t b) { return (Raw(a) / Raw(b)).RawValue(); }

TEST(SoftFloatOracle, AdditionMatchesTheFlooredExactSum) {
    auto distributions = CommonDistributions();
    distributions.push_back({"close exponents", [](RandomBits& r) {
                                 const std::uint32_t a = r.FiniteWithExponent(1, 254);
                                 const std::uint32_t field = ClampField(static_cast<int>(Field(a)) + Offset(r, -27, 27));
                                 return std::pair{a, r.FiniteWithExponent(field, field)};
                             }});
    distributions.push_back({"cancellation", [](RandomBits& r) {  // opposite signs, nearly equal magnitudes
                                 const std::uint32_t a = r.FiniteWithExponent(0, 254);
                                 const std::uint32_t b = (a ^ 0x80000000u) ^ (r.Next32() >> r.Between(8, 31));
                                 return std::pair{a, (b & 0x7FFFFFFFu) == 0 || Field(b) == 255 ? a : b};
                             }});
    distributions.push_back({"near overflow", [](RandomBits& r) { return std::pair{r.FiniteWithExponent(250, 254), r.FiniteWithExponent(225, 254)}; }});
    CheckAgainstOracle("+", distributions, SoftSum, ExpectedSum);
}

TEST(SoftFloatOracle, MultiplicationMatchesTheFlooredExactProduct) {
    auto distributions = CommonDistributions();
    distributions.push_back({"near overflow", [](RandomBits& r) {
                                 const std::uint32_t a = r.FiniteWithExponent(128, 254);
                                 return std::pair{a, r.FiniteWithExponent(ClampField(381 - static_cast<int>(Field(a)) + Offset(r, -2, 1)), 254)};
                             }});
    distributions.push_back({"near underflow", [](RandomBits& r) {
                                 const std::uint32_t a = r.FiniteWithExponent(1, 126);
                                 const std::uint32_t field = ClampField(127 - static_cast<int>(Field(a)) + Offset(r, -26, 2));
                                 return std::pair{a, r.FiniteWithExponent(field, field)};
                             }});
    CheckAgainstOracle("*", distributions, SoftProduct, ExpectedProduct);
}

TEST(SoftFloatOracle, DivisionMatchesTheTruncatedQuotient) {
    auto distributions = CommonDistributions();
    distributions.push_back({"near overflow", [](RandomBits& r) {
                                 const std::uint32_t a = r.FiniteWithExponent(129, 254);
                                 const std::uint32_t field = ClampField(static_cast<int>(Field(a)) - 128 + Offset(r, -1, 1));
                                 return std::pair{a, r.FiniteWithExponent(field, field)};
                             }});
    distributions.push_back({"near underflow", [](RandomBits& r) {
                                 const std::uint32_t a = r.FiniteWithExponent(0, 127);
                                 const std::uint32_t field = ClampField(static_cast<int>(Field(a)) + 126 + Offset(r, -2, 25));
                                 return std::pair{a, r.FiniteWithExponent(field, field)};
                             }});
    CheckAgainstOracle("/", distributions, SoftQuotient, ExpectedQuotient);
}

// The inline path works out the result's exponent field in place and leaves
// overflow and underflow to the general path: every pair of normal exponent
// fields meets that boundary from both sides, with significand pairs whose
// integer quotient has 24 bits (dividend not below the divisor) and 23 bits.
TEST(SoftFloatOracle, DivisionOverEveryPairOfNormalExponentFields) {
    const Testing::RoundTowardZeroScope towardZero;
    ASSERT_TRUE(towardZero.Active());
    struct Fractions {
        std::uint32_t dividend, divisor;
    };
    constexpr Fractions Pairs[] = {
        {0u, 0u},                // equal: the quotient is 2^23 exactly
        {0x7FFFFFu, 0u},         // the largest quotient
        {0x400000u, 0x3FFFFFu},  // just above equal
        {0u, 0x7FFFFFu},         // the smallest quotient
        {0x3FFFFFu, 0x400000u},  // just below equal
        {0x2AAAAAu, 0x555555u},  // an inexact quotient below 2^23
    };
    for (std::uint32_t dividendField = 1; dividendField <= 254; ++dividendField) {
        for (std::uint32_t divisorField = 1; divisorField <= 254; ++divisorField) {
            for (const Fractions& pair : Pairs) {
                const std::uint32_t sign = ((dividendField ^ divisorField) & 1u) << 31;
                const std::uint32_t a = sign | (dividendField << 23) | pair.dividend;
                const std::uint32_t b = (divisorField << 23) | pair.divisor;
                ASSERT_EQ(SoftQuotient(a, b), ExpectedQuotient(a, b)) << std::hex << "0x" << a << " / 0x" << b;
            }
        }
    }
}

// Every power of two and its neighbours, of both signs, and the extremes.
std::vector<std::int32_t> IntegerEdges() {
    std::vector<std::int32_t> edges = {0, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    for (int k = 0; k < 31; ++k) {
        for (const std::int64_t delta : {-3, -2, -1, 0, 1, 2, 3}) {
            const std::int64_t value = (std::int64_t{1} << k) + delta;
            if (value <= std::numeric_limits<std::int32_t>::max()) {
                edges.push_back(static_cast<std::int32_t>(value));
                edges.push_back(static_cast<std::int32_t>(-value));
            }
        }
    }
    return edges;
}

TEST(SoftFloatOracle, FromIntMatchesTheProcessorTowardZero) {
    const Testing::RoundTowardZeroScope towardZero;
    ASSERT_TRUE(towardZero.Active());
    for (const std::int32_t value : IntegerEdges()) {
        EXPECT_EQ(SoftFloat(value).RawValue(), ToBits(Testing::ProcessorFromInt(value))) << value;
    }
    RandomBits random(0x5EED2000u);
    for (int i = 0; i < 4000000; ++i) {
        // Every magnitude scale equally often, not only the top few bits.
        const auto value = static_cast<std::int32_t>(random.Next32() >> (i % 32));
        const std::int32_t signedValue = (i & 32) != 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
        ASSERT_EQ(SoftFloat(signedValue).RawValue(), ToBits(Testing::ProcessorFromInt(signedValue))) << signedValue;
    }
}

TEST(SoftFloatOracle, ToIntIsATruncatingCastBelow2To31) {
    RandomBits random(0x5EED3000u);
    for (std::uint32_t field = 0; field < 158; ++field) {  // 2^31 has field 158
        for (const std::uint32_t fraction : {0u, 1u, 0x400000u, 0x7FFFFFu}) {
            for (const std::uint32_t sign : {0u, 0x80000000u}) {
                const std::uint32_t raw = sign | (field << 23) | fraction;
                EXPECT_EQ(static_cast<std::int32_t>(Raw(raw)), Testing::ProcessorTruncate(ToFloat(raw))) << std::hex << raw;
            }
        }
    }
    for (int i = 0; i < 1000000; ++i) {
        const std::uint32_t raw = (random.Next32() & 0x807FFFFFu) | (random.Between(0, 157) << 23);
        ASSERT_EQ(static_cast<std::int32_t>(Raw(raw)), Testing::ProcessorTruncate(ToFloat(raw))) << std::hex << raw;
    }
    // -2^31 itself is in range of the cast as well.
    EXPECT_EQ(static_cast<std::int32_t>(Raw(0xCF000000u)), Testing::ProcessorTruncate(ToFloat(0xCF000000u)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
