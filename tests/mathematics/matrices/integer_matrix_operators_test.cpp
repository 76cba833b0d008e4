// The Int and UInt matrices' operators: every element of every form against
// a 64-bit reference reduced modulo 2^32 and against the column vectors'
// operator, over the edge grid in every element position; then the worked
// examples of arithmetic, division, comparison and shifts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Exact;
using Testing::HasElementBits;
using Testing::Low32;
using Testing::SameBits;

constexpr std::int32_t s_intMin = INT32_MIN;
constexpr std::int32_t s_intMax = INT32_MAX;

template <class M>
void ExpectEveryBinaryOperator() {
    using S = ElementType<M>;
    using Testing::MakeElementWise;
    using Mask = SameShape<bool, M>;
    const Testing::ElementWiseOperator<M, M> arithmetic[] = {
        MakeElementWise<M>("+", [](auto a, auto b) { return a + b; }, [](S a, S b) { return Low32(Exact(a) + Exact(b)); }),
        MakeElementWise<M>("-", [](auto a, auto b) { return a - b; }, [](S a, S b) { return Low32(Exact(a) - Exact(b)); }),
        MakeElementWise<M>("*", [](auto a, auto b) { return a * b; },
                           [](S a, S b) { return Low32(Testing::ReferenceProduct(a, b)); }),
        MakeElementWise<M>("/", [](auto a, auto b) { return a / b; },
                           [](S a, S b) { return Low32(Testing::ReferenceQuotient(a, b)); }),
        MakeElementWise<M>("%", [](auto a, auto b) { return a % b; },
                           [](S a, S b) { return Low32(Testing::ReferenceRemainder(a, b)); }),
        MakeElementWise<M>("&", [](auto a, auto b) { return a & b; }, [](S a, S b) { return Low32(Exact(a) & Exact(b)); }),
        MakeElementWise<M>("|", [](auto a, auto b) { return a | b; }, [](S a, S b) { return Low32(Exact(a) | Exact(b)); }),
        MakeElementWise<M>("^", [](auto a, auto b) { return a ^ b; }, [](S a, S b) { return Low32(Exact(a) ^ Exact(b)); }),
    };
    const Testing::ElementWiseOperator<M, Mask> comparisons[] = {
        MakeElementWise<M>("<", [](auto a, auto b) { return a < b; }, [](S a, S b) { return Exact(a) < Exact(b) ? 1u : 0u; }),
        MakeElementWise<M>("<=", [](auto a, auto b) { return a <= b; }, [](S a, S b) { return Exact(a) <= Exact(b) ? 1u : 0u; }),
        MakeElementWise<M>(">", [](auto a, auto b) { return a > b; }, [](S a, S b) { return Exact(a) > Exact(b) ? 1u : 0u; }),
        MakeElementWise<M>(">=", [](auto a, auto b) { return a >= b; }, [](S a, S b) { return Exact(a) >= Exact(b) ? 1u : 0u; }),
        MakeElementWise<M>("==", [](auto a, auto b) { return a == b; }, [](S a, S b) { return Exact(a) == Exact(b) ? 1u : 0u; }),
        MakeElementWise<M>("!=", [](auto a, auto b) { return a != b; }, [](S a, S b) { return Exact(a) != Exact(b) ? 1u : 0u; }),
    };
    const auto operands = Testing::GridOperands<M>();
    Testing::LaneMismatches mismatches;
    for (const auto& op : arithmetic) Testing::CheckElementWise(mismatches, op, operands);
    for (const auto& op : comparisons) Testing::CheckElementWise(mismatches, op, operands);
    EXPECT_EQ(mismatches.Report(), "");
}

// q * b + r gives back the dividend modulo 2^32 in every form, zero divisors
// and -2^31 / -1 included.
template <class M>
void ExpectDivisionIdentity() {
    using S = ElementType<M>;
    Testing::LaneMismatches mismatches;
    for (const std::uint32_t a : Testing::s_grid) {
        for (const std::uint32_t b : Testing::s_grid) {
            const M dividend = Testing::MatrixWith<M>(0, a, a);
            const M divisor = Testing::MatrixWith<M>(ElementCount<M> - 1, b, b);
            const std::string of = testing::PrintToString(dividend) + " by " + testing::PrintToString(divisor);
            mismatches.CheckLanes(ElementBits((dividend / divisor) * divisor + dividend % divisor), ElementBits(dividend),
                                  of);
            mismatches.CheckLanes(ElementBits((dividend / S(b)) * S(b) + dividend % S(b)), ElementBits(dividend),
                                  of + " (scalar divisor)");
            mismatches.CheckLanes(ElementBits((S(a) / divisor) * divisor + S(a) % divisor), ElementBits(M(S(a))),
                                  of + " (scalar dividend)");
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

template <class M>
void ExpectUnaryOperatorsAndShifts() {
    using S = ElementType<M>;
    Testing::LaneMismatches mismatches;
    for (std::size_t seed = 0; seed < Testing::s_grid.size(); ++seed) {
        const M m = Testing::MatrixWith<M>(-1, 0, seed);
        const std::string of = testing::PrintToString(m);
        ElementBitArray<M> negated{}, complemented{}, incremented{}, decremented{};
        for (int k = 0; k < ElementCount<M>; ++k) {
            const S a = Testing::ElementAt(m, k);
            const auto i = static_cast<std::size_t>(k);
            negated[i] = Low32(-Exact(a));
            complemented[i] = ~Testing::ScalarBits(a);
            incremented[i] = Low32(Exact(a) + 1);
            decremented[i] = Low32(Exact(a) - 1);
        }
        mismatches.CheckLanes(ElementBits(-m), negated, "-" + of);
        mismatches.CheckLanes(ElementBits(+m), ElementBits(m), "+" + of);
        mismatches.CheckLanes(ElementBits(~m), complemented, "~" + of);

        M w = m;
        mismatches.CheckLanes(ElementBits(w++), ElementBits(m), of + "++");
        mismatches.CheckLanes(ElementBits(w), incremented, of + " after ++");
        w = m;
        mismatches.CheckLanes(ElementBits(++w), incremented, "++" + of);
        mismatches.CheckLanes(ElementBits(w), incremented, of + " after prefix ++");
        w = m;
        mismatches.CheckLanes(ElementBits(w--), ElementBits(m), of + "--");
        mismatches.CheckLanes(ElementBits(w), decremented, of + " after --");
        w = m;
        mismatches.CheckLanes(ElementBits(--w), decremented, "--" + of);

        for (const int n : Testing::s_shiftCounts) {
            ElementBitArray<M> left{}, right{};
            for (int k = 0; k < ElementCount<M>; ++k) {
                left[static_cast<std::size_t>(k)] = Low32(Testing::ReferenceShiftLeft(Testing::ElementAt(m, k), n));
                right[static_cast<std::size_t>(k)] = Low32(Testing::ReferenceShiftRight(Testing::ElementAt(m, k), n));
            }
            const M shiftedLeft = m << n, shiftedRight = m >> n;
            mismatches.CheckLanes(ElementBits(shiftedLeft), left, of + " << " + std::to_string(n));
            mismatches.CheckLanes(ElementBits(shiftedRight), right, of + " >> " + std::to_string(n));
            for (int j = 0; j < ColumnCount<M>; ++j) {
                mismatches.CheckLanes(LaneBits(ColumnAt(shiftedLeft, j)), LaneBits(ColumnAt(m, j) << n), of + " << column");
                mismatches.CheckLanes(LaneBits(ColumnAt(shiftedRight, j)), LaneBits(ColumnAt(m, j) >> n), of + " >> column");
            }
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

// A variable at the top of its range: ++ wraps every element, the prefix
// form yields the new value, the postfix form the old one.
template <class M>
void ExpectIncrementWrapsAtTheTop() {
    using S = ElementType<M>;
    const M top(static_cast<S>(std::is_signed_v<S> ? 0x7FFFFFFFu : 0xFFFFFFFFu));
    const M wrapped(static_cast<S>(std::is_signed_v<S> ? 0x80000000u : 0u));
    M v = top;
    EXPECT_THAT(++v, SameBits(wrapped));
    EXPECT_THAT(v, SameBits(wrapped));
    v = top;
    EXPECT_THAT(v++, SameBits(top));
    EXPECT_THAT(v, SameBits(wrapped));
}

template <class M>
class IntegerMatrixOperators : public testing::Test {};
TYPED_TEST_SUITE(IntegerMatrixOperators, Testing::IntegerMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(IntegerMatrixOperators, EveryElementOfEveryFormMatchesWideReferencesAndTheColumnOperator) {
    ExpectEveryBinaryOperator<TypeParam>();
}
TYPED_TEST(IntegerMatrixOperators, QuotientTimesDivisorPlusRemainderIsTheDividend) {
    ExpectDivisionIdentity<TypeParam>();
}
TYPED_TEST(IntegerMatrixOperators, UnaryOperatorsAndShiftsWrapElementByElement) {
    ExpectUnaryOperatorsAndShifts<TypeParam>();
}
TYPED_TEST(IntegerMatrixOperators, IncrementOfAVariableWrapsAndYieldsNewOrOldValue) {
    ExpectIncrementWrapsAtTheTop<TypeParam>();
}

TEST(IntegerMatrixArithmetic, StarIsElementWiseAndTheScalarKeepsItsSide) {
    const Int2x2 a(1, 2, 3, 4);
    const Int2x2 b(5, 6, 7, 8);
    EXPECT_THAT(a * b, SameBits(Int2x2(Int2(5, 21), Int2(12, 32))));
    EXPECT_THAT(a - 10, SameBits(Int2x2(Int2(-9, -7), Int2(-8, -6))));
    EXPECT_THAT(10 - a, SameBits(Int2x2(Int2(9, 7), Int2(8, 6))));
    EXPECT_THAT(a * 3, SameBits(3 * a));
    EXPECT_THAT(a + 3, SameBits(3 + a));
}

TEST(IntegerMatrixArithmetic, OneOperandOperatorsOfTheWorkedExampleAndItsUIntTwin) {
    const Int2x2 m(Int2(s_intMax, s_intMin), Int2(0, -1));
    Int2x2 v = m;
    EXPECT_THAT(++v, SameBits(Int2x2(Int2(s_intMin, s_intMin + 1), Int2(1, 0))));
    v = m;
    EXPECT_THAT(--v, SameBits(Int2x2(Int2(s_intMax - 1, s_intMax), Int2(-1, -2))));
    EXPECT_THAT(-m, SameBits(Int2x2(Int2(s_intMin + 1, s_intMin), Int2(0, 1))));
    EXPECT_THAT(~m, SameBits(Int2x2(Int2(s_intMin, s_intMax), Int2(-1, 0))));
    EXPECT_THAT(+m, SameBits(m));

    const UInt2x2 u(UInt2(0x7FFFFFFFu, 0x80000000u), UInt2(0u, 0xFFFFFFFFu));
    UInt2x2 w = u;
    EXPECT_THAT(++w, SameBits(UInt2x2(UInt2(0x80000000u, 0x80000001u), UInt2(1u, 0u))));
    w = u;
    EXPECT_THAT(--w, SameBits(UInt2x2(UInt2(0x7FFFFFFEu, 0x7FFFFFFFu), UInt2(0xFFFFFFFFu, 0xFFFFFFFEu))));
    EXPECT_THAT(-u, SameBits(UInt2x2(UInt2(0x80000001u, 0x80000000u), UInt2(0u, 1u))));
    EXPECT_THAT(~u, SameBits(UInt2x2(UInt2(0x80000000u, 0x7FFFFFFFu), UInt2(0xFFFFFFFFu, 0u))));
}

TEST(IntegerMatrixArithmetic, ProductsKeepTheLow32Bits) {
    EXPECT_THAT(Int2x2(65536) * Int2x2(65536), SameBits(Int2x2::zero));
    EXPECT_THAT(Int2x2(s_intMax) * 2, SameBits(Int2x2(-2)));
    EXPECT_THAT(UInt2x2(0x7FFFFFFFu) * 2u, SameBits(UInt2x2(0xFFFFFFFEu)));
    EXPECT_THAT(Int2x2(-1) * -1, SameBits(Int2x2(1)));
    EXPECT_THAT(UInt2x2(0xFFFFFFFFu) * 0xFFFFFFFFu, SameBits(UInt2x2(1u)));
    EXPECT_THAT(Int2x2(s_intMin) * -1, SameBits(Int2x2(s_intMin)));

    const Int3x3 m(1, -2, s_intMin, s_intMax, 0, 7, -7, 5, 9);
    EXPECT_THAT(m * -1, SameBits(-m));
    EXPECT_THAT(m - m, SameBits(Int3x3::zero));
    EXPECT_THAT(0 - m, SameBits(-m));
    const UInt3x3 u(m);
    EXPECT_THAT(u * 0xFFFFFFFFu, SameBits(-u));
    EXPECT_THAT(u * 0u, SameBits(UInt3x3::zero));
}

TEST(IntegerMatrixDivision, WorkedQuotientsAndRemainders) {
    const Int2x2 m(Int2(7, -7), Int2(s_intMin, 5));
    const Int2x2 d(Int2(2, 2), Int2(-1, 0));
    EXPECT_THAT(m / d, SameBits(Int2x2(Int2(3, -3), Int2(s_intMin, 0))));
    EXPECT_THAT(m % d, SameBits(Int2x2(Int2(1, -1), Int2(0, 5))));

    const UInt2x2 u(m);
    const UInt2x2 ud(d);
    EXPECT_THAT(u / ud, SameBits(UInt2x2(UInt2(3u, 0x7FFFFFFCu), UInt2(0u, 0u))));
    EXPECT_THAT(u % ud, SameBits(UInt2x2(UInt2(1u, 1u), UInt2(0x80000000u, 5u))));
}

TEST(IntegerMatrixDivision, ScalarDividendDividesByEveryElement) {
    const Int2x2 m(Int2(3, 0), Int2(-7, 100));
    EXPECT_THAT(100 / m, SameBits(Int2x2(Int2(33, 0), Int2(-14, 1))));
    EXPECT_THAT(100 % m, SameBits(Int2x2(Int2(1, 100), Int2(2, 0))));
    const UInt2x2 u(m);
    EXPECT_THAT(100u / u, SameBits(UInt2x2(UInt2(33u, 0u), UInt2(0u, 1u))));
    EXPECT_THAT(100u % u, SameBits(UInt2x2(UInt2(1u, 100u), UInt2(100u, 0u))));
    EXPECT_THAT(m / 10, SameBits(Int2x2(Int2(0, 0), Int2(0, 10))));
    EXPECT_THAT(10 / m, SameBits(Int2x2(Int2(3, 0), Int2(-1, 0))));
}

TEST(IntegerMatrixDivision, ZeroAndMinusOneDivisors) {
    const Int2x2 m(Int2(5, -5), Int2(s_intMin, s_intMax));
    EXPECT_THAT(m / 0, SameBits(Int2x2::zero));
    EXPECT_THAT(m % 0, SameBits(m));
    EXPECT_THAT(UInt2x2(m) / 0u, SameBits(UInt2x2::zero));
    EXPECT_THAT(UInt2x2(m) % 0u, SameBits(UInt2x2(m)));
    EXPECT_THAT(m / -1, SameBits(Int2x2(Int2(-5, 5), Int2(s_intMin, s_intMin + 1))));
    EXPECT_THAT(m % -1, SameBits(Int2x2::zero));
    EXPECT_THAT(1 / Int2x2(Int2(1, -1), Int2(0, 2)), SameBits(Int2x2(Int2(1, -1), Int2(0, 0))));
    // One zero element of the divisor touches that element alone.
    EXPECT_THAT(Int2x2(9) / Int2x2(Int2(3, 0), Int2(2, -9)), SameBits(Int2x2(Int2(3, 0), Int2(4, -1))));
    EXPECT_THAT(Int2x2(9) % Int2x2(Int2(3, 0), Int2(2, -9)), SameBits(Int2x2(Int2(0, 9), Int2(1, 0))));
}

TEST(IntegerMatrixBitwise, AllOnesZeroAndSelf) {
    const Int3x2 m(1, -2, s_intMin, s_intMax, 0, 0x12345678);
    EXPECT_THAT(m & -1, SameBits(m));
    EXPECT_THAT(-1 & m, SameBits(m));
    EXPECT_THAT(m | 0, SameBits(m));
    EXPECT_THAT(m | -1, SameBits(Int3x2(-1)));
    EXPECT_THAT(m ^ -1, SameBits(~m));
    EXPECT_THAT(m ^ m, SameBits(Int3x2::zero));
    EXPECT_THAT(m & 0, SameBits(Int3x2::zero));
    const UInt3x2 u(m);
    EXPECT_THAT(u ^ 0xFFFFFFFFu, SameBits(~u));
}

TEST(IntegerMatrixComparison, WorkedExampleAgainstThree) {
    const Int2x2 m(1, 5, 3, 7);
    EXPECT_THAT(m < 3, SameBits(Bool2x2(true, false, false, false)));
    EXPECT_THAT(3 < m, SameBits(Bool2x2(false, true, false, true)));
    EXPECT_THAT(m <= 3, SameBits(Bool2x2(true, false, true, false)));
    EXPECT_THAT(m == 3, SameBits(Bool2x2(false, false, true, false)));
    EXPECT_THAT(m != 3, SameBits(Bool2x2(true, true, false, true)));
}

TEST(IntegerMatrixComparison, SignednessDecidesTheOrderingOnly) {
    EXPECT_THAT(Int2x2(s_intMin) < Int2x2(s_intMax), SameBits(Bool2x2(true)));
    EXPECT_THAT(UInt2x2(0x80000000u) < UInt2x2(0x7FFFFFFFu), SameBits(Bool2x2(false)));
    EXPECT_THAT(UInt2x2(0x80000000u) > UInt2x2(0x7FFFFFFFu), SameBits(Bool2x2(true)));
    EXPECT_THAT(Int2x2(-1) < 0, SameBits(Bool2x2(true)));
    EXPECT_THAT(UInt2x2(0xFFFFFFFFu) > 0u, SameBits(Bool2x2(true)));
    const UInt3x4 u(Int3x4(1, -1, 0, s_intMin, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_THAT(u < 0u, SameBits(Bool3x4(false)));
    EXPECT_THAT(u >= 0u, SameBits(Bool3x4(true)));
}

TEST(IntegerMatrixComparison, OneDifferentElementIsOneFalseElement) {
    const Int4x4 a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    Int4x4 b = a;
    b.c1.z = 99;
    Bool4x4 expected(true);
    expected.c1.z = 0;
    EXPECT_THAT(a == b, SameBits(expected));
}

TEST(IntegerMatrixShift, CountsAreTakenModulo32) {
    const Int2x2 m(Int2(1, -7), Int2(s_intMin, 0x40000000));
    for (const int n : {0, 32, 64, -32}) {
        EXPECT_THAT(m << n, SameBits(m)) << n;
        EXPECT_THAT(m >> n, SameBits(m)) << n;
    }
    EXPECT_THAT(m << 33, SameBits(m << 1));
    EXPECT_THAT(m >> -1, SameBits(m >> 31));
    EXPECT_THAT(m << -33, SameBits(m << 31));
}

TEST(IntegerMatrixShift, WorkedLeftAndRightShifts) {
    EXPECT_THAT(Int2x2(Int2(1, 3), Int2(0x40000000, -7)) << 31, SameBits(Int2x2(Int2(s_intMin, s_intMin), Int2(0, s_intMin))));
    EXPECT_THAT(Int2x2(0x40000000) << 1, SameBits(Int2x2(s_intMin)));
    EXPECT_THAT(Int2x2(-7) << 1, SameBits(Int2x2(-14)));
    EXPECT_THAT(Int2x2(Int2(-1, s_intMin), Int2(1, -7)) >> 31, SameBits(Int2x2(Int2(-1, -1), Int2(0, -1))));
    EXPECT_THAT(Int2x2(-7) >> 1, SameBits(Int2x2(-4)));
    EXPECT_THAT(UInt2x2(UInt2(0xFFFFFFFFu, 0x80000000u), UInt2(1u, 0u)) >> 31, SameBits(UInt2x2(UInt2(1u, 1u), UInt2(0u, 0u))));
    EXPECT_THAT(UInt2x2(0xFFFFFFF9u) >> 1, SameBits(UInt2x2(0x7FFFFFFCu)));
}

TEST(IntegerMatrixOperators, CompoundAssignmentsAreTheOperatorAndAStore) {
    Int2x3 m(1, 2, 3, 4, 5, 6);
    m += 1;
    m *= Int2x3(2);
    m -= 1;
    m <<= 1;
    EXPECT_THAT(m, SameBits(Int2x3(6, 10, 14, 18, 22, 26)));
    m /= 2;
    m %= 5;
    m >>= 1;
    m |= 8;
    m &= 12;
    m ^= 1;
    EXPECT_THAT(m, SameBits(Int2x3(9)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
