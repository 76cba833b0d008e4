// Math::Mul over SoftFloat in all 49 shapes against the exact rule: each
// element is the left fold of its products, a's element on the left of each,
// evaluated with the exact-double reference of SoftFloat + and *. This file
// is built with -frounding-math for the reference's narrowing.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "tests/mathematics/matrices/matrix_product_test_support.h"
#include "tests/mathematics/softfloat/processor_oracle.h"
#include "tests/mathematics/softfloat/soft_float_exact_rule.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using ProductTesting::ElementAt;
using Testing::Raw;

struct FloatKind {
    using Element = SoftFloat;
};

template <class Case>
class FloatProductTest : public ::testing::Test {};
TYPED_TEST_SUITE(FloatProductTest, ProductTesting::ProductCases<FloatKind>);

template <class Case>
struct Operands {
    typename Case::A a{};
    typename Case::B b{};
};

// Every element of a and b from f(row, column).
template <class Case, class AElement, class BElement>
Operands<Case> OperandsOf(AElement aElement, BElement bElement) {
    Operands<Case> operands;
    for (int i = 0; i < Case::Rows; ++i)
        for (int k = 0; k < Case::Shared; ++k) ElementAt(operands.a, i, k) = aElement(i, k);
    for (int k = 0; k < Case::Shared; ++k)
        for (int j = 0; j < Case::Columns; ++j) ElementAt(operands.b, k, j) = bElement(k, j);
    return operands;
}

// The left fold of the exact rule over the shared index.
template <class Case>
std::uint32_t ExpectedElement(Operands<Case>& operands, int i, int j) {
    auto product = [&](int k) {
        return Testing::ExpectedProduct(ElementAt(operands.a, i, k).RawValue(), ElementAt(operands.b, k, j).RawValue());
    };
    std::uint32_t sum = product(0);
    for (int k = 1; k < Case::Shared; ++k) sum = Testing::ExpectedSum(sum, product(k));
    return sum;
}

TYPED_TEST(FloatProductTest, EachElementIsTheLeftFoldOfItsProductsWithAOnTheLeft) {
    using Case = TypeParam;
    const Testing::RoundTowardZeroScope towardZero;
    ASSERT_TRUE(towardZero.Active());
    Testing::RandomBits random(0x5EED0000u + 100u * Case::Rows + 10u * Case::Shared + Case::Columns);
    // Finite, non-zero, exponent fields 100 to 154: no product or sum leaves
    // the normal range, and cancellation to zero still occurs.
    auto draw = [&](int, int) { return Raw(random.FiniteWithExponent(100, 154)); };
    for (int trial = 0; trial < 300; ++trial) {
        Operands<Case> operands = OperandsOf<Case>(draw, draw);
        auto result = Math::Mul(operands.a, operands.b);
        static_assert(std::is_same_v<decltype(result), typename Case::Result>);
        for (int i = 0; i < Case::Rows; ++i) {
            for (int j = 0; j < Case::Columns; ++j) {
                const std::uint32_t expected = ExpectedElement(operands, i, j);
                ASSERT_EQ(ElementAt(result, i, j).RawValue(), expected) << "element (" << i << ", " << j << "), trial " << trial;
            }
        }
    }
}

// (2^40, -2^40, 1) or (2^40, 1, -2^40, 1) along k, times ones: 1 only when
// summed left to right (any other order loses the 1 next to 2^40).
TYPED_TEST(FloatProductTest, SumsRunLeftToRightAlongTheSharedIndex) {
    using Case = TypeParam;
    if constexpr (Case::Shared < 3) {
        GTEST_SKIP() << "two terms have only one order of summation";
    } else {
        const SoftFloat big = Raw(0x53800000u), minusBig = Raw(0xD3800000u), one = SoftFloat::One();
        auto probe = [&](int, int k) {
            if constexpr (Case::Shared == 3) return k == 0 ? big : k == 1 ? minusBig : one;
            else return k == 0 ? big : k == 2 ? minusBig : one;
        };
        Operands<Case> operands = OperandsOf<Case>(probe, [&](int, int) { return one; });
        auto result = Math::Mul(operands.a, operands.b);
        for (int i = 0; i < Case::Rows; ++i)
            for (int j = 0; j < Case::Columns; ++j)
                EXPECT_EQ(ElementAt(result, i, j).RawValue(), 0x3F800000u) << "element (" << i << ", " << j << ")";
    }
}

// A NaN of a times a NaN of b keeps a's pattern, wherever on k they meet.
TYPED_TEST(FloatProductTest, ANanOfAMeetingANanOfBKeepsAsPattern) {
    using Case = TypeParam;
    for (int at = 0; at < Case::Shared; ++at) {
        auto aElement = [&](int, int k) { return k == at ? Raw(0x7FC00001u) : SoftFloat::One(); };
        auto bElement = [&](int k, int) { return k == at ? Raw(0x7FC00002u) : SoftFloat::One(); };
        Operands<Case> operands = OperandsOf<Case>(aElement, bElement);
        auto result = Math::Mul(operands.a, operands.b);
        for (int i = 0; i < Case::Rows; ++i)
            for (int j = 0; j < Case::Columns; ++j)
                EXPECT_EQ(ElementAt(result, i, j).RawValue(), 0x7FC00001u) << "k " << at << ", element (" << i << ", " << j << ")";
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
