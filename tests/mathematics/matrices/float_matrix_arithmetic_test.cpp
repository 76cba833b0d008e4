// The float matrices' arithmetic operators: every element of every form
// (matrix-matrix, matrix-scalar, scalar-matrix) must have the bits of the
// scalar SoftFloat operation on that element's operands, with each awkward
// value tried in every element position of every type; unary minus, the
// compound assignments and the worked examples.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/matrices/element_wise_check.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::F;
using Testing::HasElementBits;
using Testing::Raw;
using Testing::SameBits;

// Holds the float matrices' operators to their scalar meaning. The typed tests run once for each
// type in FloatMatrixTypes: they place awkward values in the elements, apply a matrix operator and
// compare the element bits with the SoftFloat result. The plain tests after them use small
// matrices whose results can be checked by hand, and fix operand order, signed zeros and the
// meaning of the star operator.
template <class M>
class FloatMatrixOperators : public ::testing::Test {};
// The third argument supplies readable names for the types; without it the test names would carry
// only an index.
TYPED_TEST_SUITE(FloatMatrixOperators, Testing::FloatMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(FloatMatrixOperators, EveryElementOfEveryArithmeticFormIsTheSoftFloatOperation) {
    using M = TypeParam;
    using Testing::MakeElementWise;
    // The lambdas take auto parameters so that one expression can be compiled both for matrices
    // and for single SoftFloats. The second template argument is the result type, here the matrix
    // itself.
    const Testing::ElementWiseOperator<M, M> arithmetic[] = {
        MakeElementWise<M>("*", [](auto a, auto b) { return a * b; }),
        MakeElementWise<M>("+", [](auto a, auto b) { return a + b; }),
        MakeElementWise<M>("-", [](auto a, auto b) { return a - b; }),
        MakeElementWise<M>("/", [](auto a, auto b) { return a / b; }),
        MakeElementWise<M>("%", [](auto a, auto b) { return a % b; }),
    };
    const auto operands = Testing::AwkwardOperands<M>();
    // One collector serves all five operators, so a failure in the first does not hide those in
    // the others.
    Testing::LaneMismatches mismatches;
    for (const auto& op : arithmetic) Testing::CheckElementWise(mismatches, op, operands);
    EXPECT_EQ(mismatches.Report(), "");
}

TYPED_TEST(FloatMatrixOperators, UnaryMinusFlipsOnlyBit31OfEveryElement) {
    using M = TypeParam;
    for (int position = 0; position < ElementCount<M>; ++position) {
        for (std::size_t i = 0; i < Testing::AwkwardFloats().size(); ++i) {
            const M m = Testing::MatrixWith<M>(position, Testing::AwkwardFloats()[i], i);
            auto flipped = ElementBits(m);
            // Only the sign bit changes, for NaNs and zeros as well: 0x7FC00001 becomes
            // 0xFFC00001. Computing 0 - x instead would turn +0 into +0, not -0.
            for (auto& bits : flipped) bits ^= 0x80000000u;
            EXPECT_THAT(-m, HasElementBits<M>(flipped));
        }
    }
}

// a - b is a + (-b), and % is SoftFloatMath::Fmod, bit for bit.
TYPED_TEST(FloatMatrixOperators, MinusIsPlusTheFlippedOperandAndRemainderIsFmod) {
    using M = TypeParam;
    for (std::size_t i = 0; i < Testing::AwkwardFloats().size(); ++i) {
        const M a = Testing::MatrixWith<M>(0, Testing::AwkwardFloats()[i], i);
        // The second operand takes the awkward value three places further on in the list, wrapping
        // at the end, and holds it in the last element, so the two operands do not meet with the
        // same value in the same place.
        const M b = Testing::MatrixWith<M>(ElementCount<M> - 1, Testing::AwkwardFloats()[(i + 3) % Testing::AwkwardFloats().size()], i + 11);
        EXPECT_THAT(a - b, SameBits(a + (-b)));
        const auto remainder = ElementBits(a % b);
        for (int k = 0; k < ElementCount<M>; ++k) {
            EXPECT_EQ(remainder[static_cast<std::size_t>(k)], SoftFloatMath::Fmod(Testing::ElementAt(a, k), Testing::ElementAt(b, k)).RawValue());
        }
    }
}

TYPED_TEST(FloatMatrixOperators, CompoundAssignmentIsTheOperator) {
    using M = TypeParam;
    M m = Testing::MatrixWith<M>(1, F(3), 4);
    // The copy is needed because each step below changes m in place.
    const M start = m;
    m += M(F(2));
    m -= SoftFloat::One();
    m *= F(3);
    m /= M(2);
    m %= M(F(100));
    // The parentheses repeat the order of the statements. For the element set to 3 that is ((3 + 2
    // - 1) * 3 / 2) % 100 = 6. A matrix filled with one value and the bare scalar must act alike
    // as the right operand.
    EXPECT_THAT(m, SameBits(((((start + M(F(2))) - SoftFloat::One()) * F(3)) / M(2)) % F(100)));
}

TEST(FloatMatrixOperators, StarIsTheElementWiseProduct) {
    const Float2X2 m(F(1), F(2), F(3), F(4));
    // A linear-algebra product of this matrix with itself would be 7, 10, 15, 22.
    EXPECT_THAT(m * m, SameBits(Float2X2(F(1), F(4), F(9), F(16))));
}

TEST(FloatMatrixOperators, ScalarOperandKeepsItsSide) {
    const Float2X2 m(F(1), F(2), F(4), F(0));
    EXPECT_THAT(SoftFloat::One() - m, SameBits(Float2X2(F(0), F(-1), F(-3), F(1))));
    // Bits are listed by column while the constructor reads by row, so the divisors here are 1, 4,
    // 2, 0 and the last quotient is +infinity.
    EXPECT_THAT(SoftFloat::One() / m, HasElementBits<Float2X2>({0x3F800000u, 0x3E800000u, 0x3F000000u, 0x7F800000u}));
    EXPECT_THAT(SoftFloat::One() < m, SameBits(Bool2x2(false, true, true, false)));
    EXPECT_THAT(m < SoftFloat::One(), SameBits(Bool2x2(false, false, false, true)));
    // The int converts to the matrix; the right operand is still the scalar.
    EXPECT_THAT(Float3x2(F(7), F(8), F(9), F(10), F(11), F(12)) % 2, SameBits(Float3x2(F(1), F(0), F(1), F(0), F(1), F(0))));
}

TEST(FloatMatrixOperators, NegatedZeroEqualsZeroEverywhere) {
    const Float4X4 negated = -Float4X4::zero;
    EXPECT_THAT(negated, HasElementBits<Float4X4>({0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u,
                                                   0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u,
                                                   0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u,
                                                   0x80000000u}));
    // Comparison yields a Bool matrix, one result per element. By value -0 equals +0, though the
    // bits differ.
    EXPECT_THAT(negated == Float4X4::zero, SameBits(Bool4x4(Bool4(true), Bool4(true), Bool4(true), Bool4(true))));
    EXPECT_THAT(-(-Float2X2(Raw(0xFFC00000u))), HasElementBits<Float2X2>({0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u}));
}

}  // namespace
}  // namespace Vestrel::Mathematics
