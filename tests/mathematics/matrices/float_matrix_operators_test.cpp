// The float matrices' operators: every element of every form (matrix-matrix,
// matrix-scalar, scalar-matrix) must have the bits of the scalar SoftFloat
// operation on that element's operands, with each awkward value tried in
// every element position of every type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/functions/lane_wise.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::F;
using Testing::HasElementBits;
using Testing::Raw;
using Testing::SameBits;

// Shorthand for the shared list of values, whose size sets how many combinations the tests below
// run through.
const std::vector<SoftFloat>& Awkward() { return Testing::AwkwardValues<SoftFloat>(); }

// A matrix whose element `position` is `value`; every other element holds
// another awkward value, so each element is checked against its own operands.
template <class M>
M MatrixWith(int position, SoftFloat value, std::size_t seed) {
    M m;
    for (int k = 0; k < ElementCount<M>; ++k) {
        // The stride of 7 gives neighbouring elements different fillers, and the remainder keeps
        // the index inside the list. With seed 0, elements 0, 1 and 2 start from entries 3, 10 and
        // 17 before wrapping.
        ElementFieldAt(m, k) =
            k == position ? value : Awkward()[(seed + 7 * static_cast<std::size_t>(k) + 3) % Awkward().size()];
    }
    return m;
}

// Reads element k in column order: k = 4 in a Float3x2 is column 1, row 1. It takes any matrix by
// const reference, while ElementFieldAt above is used for writing.
SoftFloat ElementAt(const auto& m, int k) { return LaneAt(ColumnAt(m, k / RowCount<decltype(m)>), k % RowCount<decltype(m)>); }

// One two-operand operator of M in its three forms, and the bits an element
// of its result must have for element operands a and b. Plain function
// pointers, so the checking loop is compiled once per result type.
template <class M, class R>
struct ElementWiseOperator {
    const char* name;
    R (*matrixMatrix)(M, M);
    R (*matrixScalar)(M, SoftFloat);
    R (*scalarMatrix)(SoftFloat, M);
    // The expected value comes from the scalar operator and is returned as bits, so SoftFloat and
    // bool results are compared the same way and NaNs can be matched.
    std::uint32_t (*element)(SoftFloat, SoftFloat);
};

// The operator is passed only for its type. Each lambda below makes its own Op{}, so it captures
// nothing and can become a plain function pointer; an Op with captures would not work here.
template <class M, class Op>
constexpr auto MakeElementWise(const char* name, Op) {
    using R = decltype(Op{}(M{}, M{}));
    // R is whatever the operator gives for two matrices: M for arithmetic, the bool matrix of the
    // same shape for comparisons.
    return ElementWiseOperator<M, R>{
        name,
        [](M a, M b) { return Op{}(a, b); },
        [](M a, SoftFloat b) { return Op{}(a, b); },
        [](SoftFloat a, M b) { return Op{}(a, b); },
        [](SoftFloat a, SoftFloat b) { return Testing::ScalarBits(Op{}(a, b)); },
    };
}

struct Operands {
    int position;
    SoftFloat a, b;  // element `position` of lhs and rhs, and the scalars
    // Seeds for the filler elements of lhs and rhs, passed on to MatrixWith.
    std::size_t seedA, seedB;
};

// Every element of lhs op rhs, lhs op b and a op rhs against the element rule.
template <class M, class R>
void CheckElementWise(Testing::LaneMismatches& mismatches, const ElementWiseOperator<M, R>& op,
                      const std::vector<Operands>& operands) {
    // The scalars are the same a and b that sit at the chosen position, so one set of operands
    // exercises all three forms.
    for (const Operands& o : operands) {
        const M lhs = MatrixWith<M>(o.position, o.a, o.seedA);
        const M rhs = MatrixWith<M>(o.position, o.b, o.seedB);
        const auto both = ElementBits(op.matrixMatrix(lhs, rhs));
        const auto matrixScalar = ElementBits(op.matrixScalar(lhs, o.b));
        const auto scalarMatrix = ElementBits(op.scalarMatrix(o.a, rhs));
        for (int k = 0; k < ElementCount<M>; ++k) {
            const auto where = [&](const char* form) {
                // The returned function writes its text only when called. It refers to lhs, rhs
                // and k, so it must be used within this pass of the loop; form is copied because
                // it is a parameter of the outer lambda and is gone once that returns.
                return [&, form](std::ostream& os) {
                    os << TextName<M>() << ' ' << form << ' ' << op.name << " element " << k << " of ";
                    PrintTo(lhs, &os);
                    os << ", ";
                    PrintTo(rhs, &os);
                    os << " with scalars 0x" << std::hex << o.a.RawValue() << ", 0x" << o.b.RawValue();
                };
            };
            const auto i = static_cast<std::size_t>(k);
            // Just the element at o.position holds a and b; the others pair up fillers, so
            // operands are read back from the matrices instead of being taken from o.
            mismatches.Check(both[i], op.element(ElementAt(lhs, k), ElementAt(rhs, k)), where("lhs op rhs"));
            mismatches.Check(matrixScalar[i], op.element(ElementAt(lhs, k), o.b), where("lhs op b"));
            mismatches.Check(scalarMatrix[i], op.element(o.a, ElementAt(rhs, k)), where("a op rhs"));
        }
    }
}

// Every pair of awkward values in every element position.
template <class M>
std::vector<Operands> AwkwardOperands() {
    // The list holds ElementCount times the square of the number of awkward values, so adding a
    // value to that list lengthens every run noticeably.
    std::vector<Operands> operands;
    for (int position = 0; position < ElementCount<M>; ++position) {
        for (std::size_t i = 0; i < Awkward().size(); ++i) {
            for (std::size_t j = 0; j < Awkward().size(); ++j) {
                // The offset of 5 starts the fillers of rhs further along the list, so that lhs
                // and rhs do not carry the same ones when i equals j.
                operands.push_back({position, Awkward()[i], Awkward()[j], i, j + 5});
            }
        }
    }
    return operands;
}

template <class M>
class FloatMatrixOperators : public ::testing::Test {};
TYPED_TEST_SUITE(FloatMatrixOperators, Testing::FloatMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(FloatMatrixOperators, EveryElementOfEveryFormIsTheSoftFloatOperation) {
    using M = TypeParam;
    using Mask = SameShape<bool, M>;
    // Arithmetic and comparisons need separate arrays because their result types differ.
    const ElementWiseOperator<M, M> arithmetic[] = {
        MakeElementWise<M>("*", [](auto a, auto b) { return a * b; }),
        MakeElementWise<M>("+", [](auto a, auto b) { return a + b; }),
        MakeElementWise<M>("-", [](auto a, auto b) { return a - b; }),
        MakeElementWise<M>("/", [](auto a, auto b) { return a / b; }),
        MakeElementWise<M>("%", [](auto a, auto b) { return a % b; }),
    };
    const ElementWiseOperator<M, Mask> comparisons[] = {
        MakeElementWise<M>("<", [](auto a, auto b) { return a < b; }),
        MakeElementWise<M>("<=", [](auto a, auto b) { return a <= b; }),
        MakeElementWise<M>(">", [](auto a, auto b) { return a > b; }),
        MakeElementWise<M>(">=", [](auto a, auto b) { return a >= b; }),
        MakeElementWise<M>("==", [](auto a, auto b) { return a == b; }),
        MakeElementWise<M>("!=", [](auto a, auto b) { return a != b; }),
    };
    const auto operands = AwkwardOperands<M>();
    Testing::LaneMismatches mismatches;
    for (const auto& op : arithmetic) CheckElementWise(mismatches, op, operands);
    for (const auto& op : comparisons) CheckElementWise(mismatches, op, operands);
    // Mismatches are gathered over both loops and checked once; comparing with the empty string
    // puts the whole report into the failure message.
    EXPECT_EQ(mismatches.Report(), "");
}

TYPED_TEST(FloatMatrixOperators, UnaryMinusFlipsOnlyBit31OfEveryElement) {
    using M = TypeParam;
    for (int position = 0; position < ElementCount<M>; ++position) {
        for (std::size_t i = 0; i < Awkward().size(); ++i) {
            const M m = MatrixWith<M>(position, Awkward()[i], i);
            auto flipped = ElementBits(m);
            // The sign bit flips for NaNs and zeros as well. Subtracting from zero would not do
            // this, since 0 - 0 is +0 and not -0.
            for (auto& bits : flipped) bits ^= 0x80000000u;
            EXPECT_THAT(-m, HasElementBits<M>(flipped));
        }
    }
}

// a - b is a + (-b), and % is SoftFloatMath::Fmod, bit for bit.
TYPED_TEST(FloatMatrixOperators, MinusIsPlusTheFlippedOperandAndRemainderIsFmod) {
    using M = TypeParam;
    for (std::size_t i = 0; i < Awkward().size(); ++i) {
        const M a = MatrixWith<M>(0, Awkward()[i], i);
        // The awkward value sits in the last element here and in the first one of a, and the seeds
        // differ, so the two matrices are not copies of each other.
        const M b = MatrixWith<M>(ElementCount<M> - 1, Awkward()[(i + 3) % Awkward().size()], i + 11);
        EXPECT_THAT(a - b, SameBits(a + (-b)));
        const auto remainder = ElementBits(a % b);
        for (int k = 0; k < ElementCount<M>; ++k) {
            EXPECT_EQ(remainder[static_cast<std::size_t>(k)], SoftFloatMath::Fmod(ElementAt(a, k), ElementAt(b, k)).RawValue());
        }
    }
}

TYPED_TEST(FloatMatrixOperators, CompoundAssignmentIsTheOperator) {
    using M = TypeParam;
    M m = MatrixWith<M>(1, F(3), 4);
    const M start = m;
    m += M(F(2));
    m -= SoftFloat::One();
    m *= F(3);
    m /= M(2);
    m %= M(F(100));
    // The parentheses repeat the order of the assignments. The last operand is a matrix above and
    // a scalar here, and both must give the same bits.
    EXPECT_THAT(m, SameBits(((((start + M(F(2))) - SoftFloat::One()) * F(3)) / M(2)) % F(100)));
}

TEST(FloatMatrixOperators, StarIsTheElementWiseProduct) {
    const Float2X2 m(F(1), F(2), F(3), F(4));
    // The matrix product of m with itself would be 7, 10, 15, 22, so these values tell the two
    // operations apart.
    EXPECT_THAT(m * m, SameBits(Float2X2(F(1), F(4), F(9), F(16))));
}

TEST(FloatMatrixOperators, ScalarOperandKeepsItsSide) {
    const Float2X2 m(F(1), F(2), F(4), F(0));
    EXPECT_THAT(SoftFloat::One() - m, SameBits(Float2X2(F(0), F(-1), F(-3), F(1))));
    // The bits are listed column by column, unlike the constructor's rows: 1/1, 1/4, 1/2, then
    // 1/0, which is infinity.
    EXPECT_THAT(SoftFloat::One() / m, HasElementBits<Float2X2>({0x3F800000u, 0x3E800000u, 0x3F000000u, 0x7F800000u}));
    EXPECT_THAT(SoftFloat::One() < m, SameBits(Bool2x2(false, true, true, false)));
    // Swapping the sides is not the negation of the line before: 1 < 1 is false both ways, and
    // only 0 < 1 holds.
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
    // All sixteen bit patterns differ from those of zero, yet == compares numbers and gives true
    // throughout.
    EXPECT_THAT(negated == Float4X4::zero, SameBits(Bool4x4(Bool4(true), Bool4(true), Bool4(true), Bool4(true))));
    // Negating twice must restore a NaN's exact bits, passing through 0x7FC00000 on the way.
    EXPECT_THAT(-(-Float2X2(Raw(0xFFC00000u))), HasElementBits<Float2X2>({0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u}));
}

}  // namespace
}  // namespace Vestrel::Mathematics
