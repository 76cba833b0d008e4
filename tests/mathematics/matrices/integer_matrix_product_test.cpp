// Math::Mul over int and uint in all 49 shapes of each: every element against
// the exact sum of exact products in uint64_t, kept to its low 32 bits; the
// uint product of the int operands' bits gives the int result's bits; the
// identity leaves the other operand unchanged.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <type_traits>

#include "tests/mathematics/matrices/matrix_product_test_support.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using ProductTesting::ElementAt;
using ProductTesting::OperandFor;

struct IntKind {
    using Element = std::int32_t;
};

template <class Case>
class IntegerProductTest : public ::testing::Test {};
TYPED_TEST_SUITE(IntegerProductTest, ProductTesting::ProductCases<IntKind>);

// The same shapes with uint elements.
template <class Case>
struct UIntOperands {
    typename OperandFor<std::uint32_t, Case::Rows, Case::Shared>::Type a{};
    typename OperandFor<std::uint32_t, Case::Shared, Case::Columns>::Type b{};
};

std::uint32_t Bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }

TYPED_TEST(IntegerProductTest, EachElementIsTheWrappedSumOfItsProducts) {
    using Case = TypeParam;
    Testing::RandomBits random(0xB175u + 100u * Case::Rows + 10u * Case::Shared + Case::Columns);
    for (int trial = 0; trial < 300; ++trial) {
        typename Case::A a{};
        typename Case::B b{};
        UIntOperands<Case> u;
        // Full 32-bit patterns, every third trial small values of both signs.
        auto draw = [&] {
            return trial % 3 == 0 ? random.Between(0, 20) - 10u : random.Next32();
        };
        for (int i = 0; i < Case::Rows; ++i)
            for (int k = 0; k < Case::Shared; ++k) ElementAt(u.a, i, k) = draw();
        for (int k = 0; k < Case::Shared; ++k)
            for (int j = 0; j < Case::Columns; ++j) ElementAt(u.b, k, j) = draw();
        for (int i = 0; i < Case::Rows; ++i)
            for (int k = 0; k < Case::Shared; ++k) ElementAt(a, i, k) = std::bit_cast<std::int32_t>(ElementAt(u.a, i, k));
        for (int k = 0; k < Case::Shared; ++k)
            for (int j = 0; j < Case::Columns; ++j) ElementAt(b, k, j) = std::bit_cast<std::int32_t>(ElementAt(u.b, k, j));

        auto result = Math::Mul(a, b);
        auto unsignedResult = Math::Mul(u.a, u.b);
        static_assert(std::is_same_v<decltype(result), typename Case::Result>);
        static_assert(std::is_same_v<decltype(unsignedResult),
                                     typename OperandFor<std::uint32_t, Case::Rows, Case::Columns>::Type>);
        for (int i = 0; i < Case::Rows; ++i) {
            for (int j = 0; j < Case::Columns; ++j) {
                std::uint64_t exact = 0;
                for (int k = 0; k < Case::Shared; ++k)
                    exact += std::uint64_t{ElementAt(u.a, i, k)} * std::uint64_t{ElementAt(u.b, k, j)};
                const auto expected = static_cast<std::uint32_t>(exact);
                ASSERT_EQ(Bits(ElementAt(result, i, j)), expected) << "element (" << i << ", " << j << "), trial " << trial;
                ASSERT_EQ(ElementAt(unsignedResult, i, j), expected) << "uint element (" << i << ", " << j << ")";
            }
        }
    }
}

// No integer value is special: identity times b is b, a times identity is a.
TYPED_TEST(IntegerProductTest, TheIdentityLeavesTheOtherOperandUnchanged) {
    using Case = TypeParam;
    if constexpr (Case::Rows != Case::Shared && Case::Shared != Case::Columns) {
        GTEST_SKIP() << "no square operand";
    } else {
        Testing::RandomBits random(0x1D3u + 100u * Case::Rows + 10u * Case::Shared + Case::Columns);
        typename Case::A a{};
        typename Case::B b{};
        for (int i = 0; i < Case::Rows; ++i)
            for (int k = 0; k < Case::Shared; ++k)
                ElementAt(a, i, k) = std::bit_cast<std::int32_t>(Case::Rows == Case::Shared ? (i == k ? 1u : 0u) : random.Next32());
        for (int k = 0; k < Case::Shared; ++k)
            for (int j = 0; j < Case::Columns; ++j)
                ElementAt(b, k, j) = std::bit_cast<std::int32_t>(Case::Rows == Case::Shared ? random.Next32() : (k == j ? 1u : 0u));
        auto result = Math::Mul(a, b);
        for (int i = 0; i < Case::Rows; ++i)
            for (int j = 0; j < Case::Columns; ++j)
                EXPECT_EQ(ElementAt(result, i, j), Case::Rows == Case::Shared ? ElementAt(b, i, j) : ElementAt(a, i, j))
                    << "element (" << i << ", " << j << ")";
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
