// The Int and UInt matrices' constructors and conversions: the edge table of
// the SoftFloat element rules for every type (one SoftFloat and a float
// matrix, with the UInt2x2 and UInt2x4 exception), random patterns through
// the saturating rule against a double reference, Bool elements by bit 0,
// the other sign's bits, placement, zero and identity, and which
// conversions are implicit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <type_traits>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::SameBits;

// One SoftFloat pattern with the element it becomes under each rule: the
// int rule, the saturating rule, and the int rule's bits that UInt2x2 and
// UInt2x4 take from one SoftFloat.
struct ElementRuleCase {
    // Streamed after each failed expectation, so that the message names the row of the table.
    const char* what;
    std::uint32_t pattern;
    std::uint32_t intRule;
    std::uint32_t saturating;
    // Equal to intRule in every row of the table. It stands as a column of its own so that a row
    // shows all three expected results side by side.
    std::uint32_t intBitsAsUInt;
};

// The rules part once a value leaves the 32-bit range. 1e10 is 2 * 2^32 + 1410065408, so the int
// rule keeps 1410065408 while the saturating rule stops at 0xFFFFFFFF. The int rule is not a plain
// reduction modulo 2^32, though: 2^55 would then give 0, but the table wants 0x00800000, the
// significand 0x800000 shifted left by 55 - 23 = 32, a count that acts as 0 modulo 32. In the same
// way the largest finite value is 0xFFFFFF shifted by 104 modulo 32 = 8, which is 0xFFFFFF00.
constexpr ElementRuleCase s_elementRuleCases[] = {
    {"1.5", 0x3FC00000u, 1u, 1u, 1u},
    {"-1.5", 0xBFC00000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
    {"-0.5", 0xBF000000u, 0u, 0u, 0u},
    {"-0", 0x80000000u, 0u, 0u, 0u},
    {"2^31", 0x4F000000u, 0x80000000u, 0x80000000u, 0x80000000u},
    {"3e9", 0x4F32D05Eu, 3000000000u, 3000000000u, 3000000000u},
    {"2^32", 0x4F800000u, 0u, 0xFFFFFFFFu, 0u},
    {"1e10", 0x501502F9u, 1410065408u, 0xFFFFFFFFu, 1410065408u},
    {"2^55", 0x5B000000u, 0x00800000u, 0xFFFFFFFFu, 0x00800000u},
    {"-2^31", 0xCF000000u, 0x80000000u, 0x80000000u, 0x80000000u},
    {"-3e9", 0xCF32D05Eu, 1294967296u, 0x80000000u, 1294967296u},
    {"largest finite", 0x7F7FFFFFu, 0xFFFFFF00u, 0xFFFFFFFFu, 0xFFFFFF00u},
    {"+infinity", 0x7F800000u, 0u, 0xFFFFFFFFu, 0u},
    {"-infinity", 0xFF800000u, 0u, 0x80000000u, 0u},
    {"NaN", 0xFFC00000u, 0u, 0u, 0u},
    {"smallest subnormal", 0x00000001u, 0u, 0u, 0u},
};

// A SoftFloat as an unsigned element, computed in double: NaN 0; a negative
// value truncated and clamped below at -2^31, its two's complement bits;
// anything else truncated and clamped above at 2^32 - 1.
std::uint32_t SaturatingReference(std::uint32_t pattern) {
    const float value = std::bit_cast<float>(pattern);
    // NaN has to leave first: it compares false with everything, so it would pass both the sign
    // test and the clamp below and reach a cast to an integer, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Double, because the upper bound 2^32 - 1 needs 32 significant bits and a float holds 24.
    const double truncated = std::trunc(static_cast<double>(value));
    // The step through int64 is needed because casting a negative double of -1 or less straight to
    // an unsigned type is undefined. -1.5 truncates to -1 and gives 0xFFFFFFFF; -3e9 and -infinity
    // are clamped to -2147483648 and give 0x80000000.
    if (value < 0) return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::max(truncated, -2147483648.0)));
    // -0 arrives here too, since it is not less than 0, and gives 0. +infinity is clamped to
    // 4294967295 before the cast.
    return static_cast<std::uint32_t>(std::min(truncated, 4294967295.0));
}

template <class M>
ElementBitArray<M> Every(std::uint32_t bits) {
    ElementBitArray<M> all{};
    all.fill(bits);
    return all;
}

template <class M>
class IntegerMatrixConversions : public testing::Test {};
TYPED_TEST_SUITE(IntegerMatrixConversions, Testing::IntegerMatrixTypes, Testing::MatrixTypeNames);

// Takes each row of the table through five routes: constructor, static_cast and construction
// function from one SoftFloat, then constructor and construction function from a float matrix
// filled with that SoftFloat. All elements of a result are alike here, so a mix-up of positions
// would go unseen; the random test below covers that.
TYPED_TEST(IntegerMatrixConversions, OneSoftFloatAndAFloatMatrixFollowTheEdgeTable) {
    using M = TypeParam;
    using F = SameShape<SoftFloat, M>;
    constexpr bool isInt = IntMatrix<M>;
    constexpr bool takesIntBits = std::is_same_v<M, UInt2x2> || std::is_same_v<M, UInt2x4>;
    for (const ElementRuleCase& c : s_elementRuleCases) {
        const SoftFloat v = SoftFloat::FromRaw(c.pattern);
        // For 2^32 an Int type expects 0, UInt2x2 and UInt2x4 also expect 0, and the other UInt
        // types expect 0xFFFFFFFF.
        const std::uint32_t fromOne = isInt ? c.intRule : takesIntBits ? c.intBitsAsUInt : c.saturating;
        // The exception for the two UInt types ends at one SoftFloat: from a float matrix they
        // saturate like the rest, so 2^32 becomes 0xFFFFFFFF in UInt2x2 as well.
        const std::uint32_t fromMatrix = isInt ? c.intRule : c.saturating;
        EXPECT_THAT(M(v), Testing::HasElementBits<M>(Every<M>(fromOne))) << c.what;
        EXPECT_THAT(static_cast<M>(v), Testing::HasElementBits<M>(Every<M>(fromOne))) << c.what;
        EXPECT_THAT(Testing::ConstructionFunction<M>(v), Testing::HasElementBits<M>(Every<M>(fromOne))) << c.what;
        EXPECT_THAT(M(F(v)), Testing::HasElementBits<M>(Every<M>(fromMatrix))) << c.what;
        EXPECT_THAT(Testing::ConstructionFunction<M>(F(v)), Testing::HasElementBits<M>(Every<M>(fromMatrix))) << c.what;
    }
}

TYPED_TEST(IntegerMatrixConversions, FloatMatrixElementsConvertOneByOne) {
    using M = TypeParam;
    using F = SameShape<SoftFloat, M>;
    // The seed is fixed, so each run of a type draws the same patterns and a reported element can
    // be reproduced.
    std::mt19937 random(20261227);
    // Patterns of every kind, and many with exponents around the 32-bit
    // range, where the rules clamp or wrap.
    const auto pattern = [&random](int i) {
        const std::uint32_t bits = static_cast<std::uint32_t>(random());
        // Even positions in the running count take the raw pattern, so infinities, NaNs and
        // subnormals can turn up; odd ones get a chosen exponent.
        if (i % 2 == 0) return bits;
        // Biased exponents 120 to 167, which are magnitudes from 2^-7 up to just below 2^41, on
        // both sides of the limits 2^31 and 2^32.
        const std::uint32_t exponent = 120u + static_cast<std::uint32_t>(random() % 48u);
        // The mask keeps the sign and the 23 fraction bits and clears the exponent field for the
        // new one.
        return (bits & 0x807FFFFFu) | (exponent << 23);
    };
    Testing::LaneMismatches mismatches;
    for (int trial = 0; trial < 200; ++trial) {
        ElementBitArray<F> source{};
        for (int k = 0; k < ElementCount<M>; ++k) source[static_cast<std::size_t>(k)] = pattern(trial * ElementCount<M> + k);
        const F f = FromElementBits<F>(source);
        const auto got = ElementBits(M(f));
        for (std::size_t k = 0; k < source.size(); ++k) {
            // An Int element is held against SoftFloat's own cast to int32, so this shows that
            // matrix and scalar agree; the values of that rule are pinned by the edge table. A
            // UInt element is held against the reference in double.
            const std::uint32_t want =
                IntMatrix<M> ? static_cast<std::uint32_t>(static_cast<std::int32_t>(SoftFloat::FromRaw(source[k])))
                             : SaturatingReference(source[k]);
            mismatches.Check(got[k], want, [&](std::ostream& os) { os << "element " << k << " from 0x" << std::hex << source[k]; });
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

TYPED_TEST(IntegerMatrixConversions, BoolAndBoolMatrixGiveOneOrZeroByBitZero) {
    using M = TypeParam;
    using B = SameShape<bool, M>;
    EXPECT_THAT(M(true), Testing::HasElementBits<M>(Every<M>(1u)));
    EXPECT_THAT(M(false), SameBits(M::zero));
    EXPECT_THAT(Testing::ConstructionFunction<M>(true), SameBits(M(true)));
    for (int k = 0; k < ElementCount<M>; ++k) {
        // 2 and 0xFE are non-zero but have bit 0 clear, so they must give 0; 3 and 0xFF must give
        // 1. A conversion that tested for non-zero would fail on the first two.
        for (const std::uint8_t byte : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{3}, std::uint8_t{0xFE}, std::uint8_t{0xFF}}) {
            B b;
            // Written through the element field, because a bool argument would turn 2 into true
            // before the conversion under test saw it. The remaining elements of b must be false
            // from its default construction, as want is 0 there.
            ElementFieldAt(b, k) = byte;
            ElementBitArray<M> want{};
            want[static_cast<std::size_t>(k)] = byte & 1u;
            EXPECT_THAT(M(b), Testing::HasElementBits<M>(want)) << "element " << k << " byte " << int{byte};
            EXPECT_THAT(Testing::ConstructionFunction<M>(b), Testing::HasElementBits<M>(want));
        }
    }
}

TYPED_TEST(IntegerMatrixConversions, TheOtherSignKeepsTheBits) {
    using M = TypeParam;
    using S = ElementType<M>;
    using Other = std::conditional_t<std::is_same_v<S, std::int32_t>, std::uint32_t, std::int32_t>;
    using U = SameShape<Other, M>;
    for (const std::uint32_t bits : Testing::s_grid) {
        EXPECT_THAT(M(static_cast<Other>(bits)), Testing::HasElementBits<M>(Every<M>(bits)));
        EXPECT_THAT(Testing::ConstructionFunction<M>(static_cast<Other>(bits)), Testing::HasElementBits<M>(Every<M>(bits)));
        // A whole matrix this time, compared with the bits of its own source position by position,
        // where the scalar above fills all elements alike.
        const U u = Testing::GridMatrix<U>(-1, 0, bits);
        EXPECT_THAT(M(u), Testing::HasElementBits<M>(ElementBits(u)));
        EXPECT_THAT(Testing::ConstructionFunction<M>(u), Testing::HasElementBits<M>(ElementBits(u)));
    }
}

TYPED_TEST(IntegerMatrixConversions, ScalarColumnsAndElementsAsTheConstructionFunctionsGiveThem) {
    using M = TypeParam;
    using S = ElementType<M>;
    const M m = Testing::GridMatrix<M>(-1, 0, 3);
    // Copy initialization on purpose: it compiles only while the conversion from the element type
    // stays implicit.
    const M implicitFromScalar = S(7);
    EXPECT_THAT(implicitFromScalar, Testing::HasElementBits<M>(Every<M>(7u)));
    EXPECT_THAT(Testing::ConstructionFunction<M>(S(7)), SameBits(implicitFromScalar));
    const auto columns = [&]<int... J>(std::integer_sequence<int, J...>) {
        return Testing::ConstructionFunction<M>(ColumnField<J>(m)...);
    }(std::make_integer_sequence<int, ColumnCount<M>>{});
    EXPECT_THAT(columns, SameBits(m));
    // Row by row: argument r * C + j is element (r, j).
    const auto elements = [&]<int... K>(std::integer_sequence<int, K...>) {
        // K counts row by row, while ElementValue counts column by column, so K is split into
        // column K % C and row K / C. In a matrix of 2 rows and 3 columns, K = 4 is column 1, row
        // 1, which is element 1 * 2 + 1 = 3.
        return Testing::ConstructionFunction<M>(Testing::ElementValue(m, (K % ColumnCount<M>) * RowCount<M> + K / ColumnCount<M>)...);
    }(std::make_integer_sequence<int, ElementCount<M>>{});
    EXPECT_THAT(elements, SameBits(m));
}

TYPED_TEST(IntegerMatrixConversions, ZeroAndTheIdentityOfTheSquareTypes) {
    using M = TypeParam;
    EXPECT_THAT(M::zero, Testing::HasElementBits<M>(Every<M>(0u)));
    EXPECT_THAT(M(), SameBits(M::zero));
    if constexpr (RowCount<M> == ColumnCount<M>) {
        ElementBitArray<M> diagonal{};
        // Column i starts at i * RowCount, so the diagonal of a 3x3 matrix lies at 0, 4 and 8.
        for (int i = 0; i < RowCount<M>; ++i) diagonal[static_cast<std::size_t>(i * RowCount<M> + i)] = 1u;
        EXPECT_THAT(M::identity, Testing::HasElementBits<M>(diagonal));
    } else {
        static_assert(!requires { M::identity; }, "only the square types have an identity");
    }
}

// Everything here is checked at compile time, so a broken rule stops the build instead of failing
// a test. is_convertible asks for an implicit conversion and is_constructible also accepts an
// explicit one; each pair together says "explicit only".
TYPED_TEST(IntegerMatrixConversions, OnlyTheElementTypeConvertsImplicitly) {
    using M = TypeParam;
    using S = ElementType<M>;
    using Other = std::conditional_t<std::is_same_v<S, std::int32_t>, std::uint32_t, std::int32_t>;
    using B = SameShape<bool, M>;
    using U = SameShape<Other, M>;
    using F = SameShape<SoftFloat, M>;
    static_assert(std::is_convertible_v<S, M>);
    static_assert(!std::is_convertible_v<bool, M> && std::is_constructible_v<M, bool>);
    static_assert(!std::is_convertible_v<Other, M> && std::is_constructible_v<M, Other>);
    static_assert(!std::is_convertible_v<B, M> && std::is_constructible_v<M, B>);
    static_assert(!std::is_convertible_v<U, M> && std::is_constructible_v<M, U>);
    static_assert(!std::is_convertible_v<SoftFloat, M> && std::is_constructible_v<M, SoftFloat>);
    static_assert(!std::is_convertible_v<F, M> && std::is_constructible_v<M, F>);
    // Plain float and double are refused even explicitly. Without that, the language's own
    // conversion from float to the element type would let them into the element constructor.
    static_assert(!std::is_constructible_v<M, float> && !std::is_constructible_v<M, double>);
    static_assert(!std::is_convertible_v<M, B> && !std::is_constructible_v<B, M>);
    // Follows from the rules above: neither 0.5 nor true may turn into a matrix on its own, so the
    // mixed operators must not compile.
    static_assert(!requires(M m) { m * 0.5; } && !requires(M m) { m + true; });
    static_assert(!requires { Testing::ConstructionFunction<M>(0.5f); });
    // Four bytes per element and no padding.
    static_assert(sizeof(M) == 4 * ElementCount<M>);
}

// A plain test beside the typed ones of the same name; gtest registers the typed ones with a type
// suffix, so the two do not clash.
TEST(IntegerMatrixConversions, WorkedExamples) {
    EXPECT_THAT(Int3x2(1, 2, 3, 4, 5, 6), SameBits(Int3x2(Int3(1, 3, 5), Int3(2, 4, 6))));
    EXPECT_THAT(Math::Int3x2(1, 2, 3, 4, 5, 6), SameBits(Int3x2(Int3(1, 3, 5), Int3(2, 4, 6))));
    EXPECT_THAT(Int2x2(true), SameBits(Int2x2(1)));
    // Scalars are given row by row, so the third one, true, is row 1 of column 0, and that column
    // becomes (0, 1).
    EXPECT_THAT(Int2x2(Bool2x2(false, false, true, false)), SameBits(Int2x2(Int2(0, 1), Int2(0, 0))));
    EXPECT_THAT(UInt4x4(-1), SameBits(UInt4x4(0xFFFFFFFFu)));
    EXPECT_THAT(Int4x4(UInt4x4(0x80000000u)), SameBits(Int4x4(INT32_MIN)));
    EXPECT_THAT(Int3x3::identity, SameBits(Int3x3(Int3(1, 0, 0), Int3(0, 1, 0), Int3(0, 0, 1))));

    // The same value by both routes: UInt2x2 yields zero from one SoftFloat but saturates from a
    // matrix, while UInt2x3 saturates either way.
    const SoftFloat twoTo32 = SoftFloat::FromRaw(0x4F800000u);
    EXPECT_THAT(UInt2x2(twoTo32), SameBits(UInt2x2::zero));
    EXPECT_THAT(UInt2x2(Float2X2(twoTo32)), SameBits(UInt2x2(0xFFFFFFFFu)));
    EXPECT_THAT(UInt2x3(twoTo32), SameBits(UInt2x3(0xFFFFFFFFu)));
    EXPECT_THAT(UInt2x3(Float2x3(twoTo32)), SameBits(UInt2x3(0xFFFFFFFFu)));
    const SoftFloat infinity = SoftFloat::FromRaw(0x7F800000u);
    EXPECT_THAT(Math::UInt2x4(infinity), SameBits(UInt2x4::zero));
    EXPECT_THAT(Math::UInt4x4(infinity), SameBits(UInt4x4(0xFFFFFFFFu)));
    // The int rule gives 0xFFFFFF00, which is -256 as a signed element.
    EXPECT_THAT(Math::Int4x4(SoftFloat::FromRaw(0x7F7FFFFFu)), SameBits(Int4x4(-256)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
