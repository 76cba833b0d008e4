// The typed operator tests of the Int and UInt matrices, as a pattern each
// family instantiates in a file of its own (the nine Int types, the nine
// UInt types), so that the two halves compile in parallel: every element of
// every form against a 64-bit reference reduced modulo 2^32 and against the
// column vectors' operator over the edge grid in every element position, the
// division identity, the one-operand operators and the shifts.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"
#include "tests/mathematics/vectors/integer_lane_references.h"

namespace Vestrel::Mathematics::Testing {

// The 64-bit references of the element rules. Exact values fit int64, so a
// sum, a difference and the bitwise operators are the standard ones there.
template <class Op, class S>
std::uint32_t WideRule(S a, S b) {
    // The operator runs on 64-bit values and the low half is kept. For UInt, 0 - 1 is -1 there and
    // becomes 0xFFFFFFFF, the wrapped element.
    return Low32(Op{}(Exact(a), Exact(b)));
}
template <class S>
std::uint32_t ProductRule(S a, S b) {
    // Not done through WideRule, because the square of 0xFFFFFFFF does not fit int64.
    return Low32(ReferenceProduct(a, b));
}
template <class S>
std::uint32_t QuotientRule(S a, S b) {
    // Also a reference of its own: the standard division is undefined for a zero divisor, which
    // the grid operands include.
    return Low32(ReferenceQuotient(a, b));
}
template <class S>
std::uint32_t RemainderRule(S a, S b) {
    return Low32(ReferenceRemainder(a, b));
}
template <class Compare, class S>
std::uint32_t ComparisonRule(S a, S b) {
    // Compares the exact values, so the element type decides the order: the bits 0xFFFFFFFF are -1
    // as Int and below 0, but 4294967295 as UInt and above it. The result is 1 or 0 to match the
    // element bits of a Bool matrix.
    return Compare{}(Exact(a), Exact(b)) ? 1u : 0u;
}

// Pairs each operator object with the rule that predicts one element, then runs all forms of all
// operators over one shared set of operands. Mismatches gather in one object, so a failure in one
// operator does not hide those of the next.
template <class M>
void ExpectEveryBinaryOperator() {
    using S = ElementType<M>;
    using Mask = SameShape<bool, M>;
    // Two tables are needed because the result type is part of OperatorForms: these operators give
    // M again, the comparisons below give the Bool matrix of the same shape. A new operator needs
    // a row here with a rule whose result is already reduced to 32 bits.
    const OperatorForms<M, M> arithmetic[] = {
        MakeOperatorForms<M>("+", std::plus<>{}, &WideRule<std::plus<>, S>),
        MakeOperatorForms<M>("-", std::minus<>{}, &WideRule<std::minus<>, S>),
        MakeOperatorForms<M>("*", std::multiplies<>{}, &ProductRule<S>),
        MakeOperatorForms<M>("/", std::divides<>{}, &QuotientRule<S>),
        MakeOperatorForms<M>("%", std::modulus<>{}, &RemainderRule<S>),
        MakeOperatorForms<M>("&", std::bit_and<>{}, &WideRule<std::bit_and<>, S>),
        MakeOperatorForms<M>("|", std::bit_or<>{}, &WideRule<std::bit_or<>, S>),
        MakeOperatorForms<M>("^", std::bit_xor<>{}, &WideRule<std::bit_xor<>, S>),
    };
    const OperatorForms<M, Mask> comparisons[] = {
        MakeOperatorForms<M>("<", std::less<>{}, &ComparisonRule<std::less<>, S>),
        MakeOperatorForms<M>("<=", std::less_equal<>{}, &ComparisonRule<std::less_equal<>, S>),
        MakeOperatorForms<M>(">", std::greater<>{}, &ComparisonRule<std::greater<>, S>),
        MakeOperatorForms<M>(">=", std::greater_equal<>{}, &ComparisonRule<std::greater_equal<>, S>),
        MakeOperatorForms<M>("==", std::equal_to<>{}, &ComparisonRule<std::equal_to<>, S>),
        MakeOperatorForms<M>("!=", std::not_equal_to<>{}, &ComparisonRule<std::not_equal_to<>, S>),
    };
    const auto operands = GridOperands<M>();
    LaneMismatches mismatches;
    for (const auto& op : arithmetic) CheckOperatorForms(mismatches, op, operands);
    for (const auto& op : comparisons) CheckOperatorForms(mismatches, op, operands);
    EXPECT_EQ(mismatches.Report(), "");
}

// q * b + r gives back the dividend modulo 2^32 in every form, zero divisors
// and -2^31 / -1 included.
template <class M>
void ExpectDivisionIdentity() {
    using S = ElementType<M>;
    LaneMismatches mismatches;
    for (const std::uint32_t a : s_grid) {
        for (const std::uint32_t b : s_grid) {
            const M dividend = GridMatrix<M>(0, a, a);
            const M divisor = GridMatrix<M>(ElementCount<M> - 1, b, b);
            const std::string of = testing::PrintToString(dividend) + " by " + testing::PrintToString(divisor);
            // The identity ties quotient and remainder to each other but does not fix either one;
            // their values are checked by QuotientRule and RemainderRule. With a zero divisor the
            // product is 0, so the remainder must be the dividend itself.
            mismatches.CheckLanes(ElementBits((dividend / divisor) * divisor + dividend % divisor), ElementBits(dividend),
                                  of);
            mismatches.CheckLanes(ElementBits((dividend / S(b)) * S(b) + dividend % S(b)), ElementBits(dividend),
                                  of + " (scalar divisor)");
            // The scalar dividend stands for a matrix filled with it, so that is what must come
            // back.
            mismatches.CheckLanes(ElementBits((S(a) / divisor) * divisor + S(a) % divisor), ElementBits(M(S(a))),
                                  of + " (scalar dividend)");
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

// Works out the expected elements for each grid matrix first, then checks every operator against
// them and, for the shifts, against the column vectors too.
template <class M>
void ExpectUnaryOperatorsAndShifts() {
    using S = ElementType<M>;
    LaneMismatches mismatches;
    for (std::size_t seed = 0; seed < s_grid.size(); ++seed) {
        const M m = GridMatrix<M>(-1, 0, seed);
        const std::string of = testing::PrintToString(m);
        ElementBitArray<M> negated{}, complemented{}, incremented{}, decremented{};
        for (int k = 0; k < ElementCount<M>; ++k) {
            const S a = ElementValue(m, k);
            const auto i = static_cast<std::size_t>(k);
            // Negated in 64 bits, where -(-2^31) is 2^31 without overflow; its low half is
            // 0x80000000, the same element again. For UInt, 1 gives 0xFFFFFFFF.
            negated[i] = Low32(-Exact(a));
            complemented[i] = ~ScalarBits(a);
            // The top of the range wraps through Low32 as well: 2147483647 + 1 gives 0x80000000
            // for Int, 4294967295 + 1 gives 0 for UInt.
            incremented[i] = Low32(Exact(a) + 1);
            decremented[i] = Low32(Exact(a) - 1);
        }
        mismatches.CheckLanes(ElementBits(-m), negated, "-" + of);
        mismatches.CheckLanes(ElementBits(+m), ElementBits(m), "+" + of);
        mismatches.CheckLanes(ElementBits(~m), complemented, "~" + of);

        // The changes go to a copy, because m still supplies the expected old values and the text
        // of the messages. Each form gets two checks, one for the value it yields and one for what
        // the variable holds afterwards.
        M w = m;
        mismatches.CheckLanes(ElementBits(w++), ElementBits(m), of + "++");
        mismatches.CheckLanes(ElementBits(w), incremented, of + " after ++");
        // Reset before every form; otherwise the next one would start from a value already changed
        // and the expected elements would not fit.
        w = m;
        mismatches.CheckLanes(ElementBits(++w), incremented, "++" + of);
        mismatches.CheckLanes(ElementBits(w), incremented, of + " after prefix ++");
        w = m;
        mismatches.CheckLanes(ElementBits(w--), ElementBits(m), of + "--");
        mismatches.CheckLanes(ElementBits(w), decremented, of + " after --");
        w = m;
        mismatches.CheckLanes(ElementBits(--w), decremented, "--" + of);

        for (const int n : s_shiftCounts) {
            ElementBitArray<M> left{}, right{};
            for (int k = 0; k < ElementCount<M>; ++k) {
                // The element goes in with its own type, so the references can tell a signed from
                // an unsigned value.
                left[static_cast<std::size_t>(k)] = Low32(ReferenceShiftLeft(ElementValue(m, k), n));
                right[static_cast<std::size_t>(k)] = Low32(ReferenceShiftRight(ElementValue(m, k), n));
            }
            const M shiftedLeft = m << n, shiftedRight = m >> n;
            mismatches.CheckLanes(ElementBits(shiftedLeft), left, of + " << " + std::to_string(n));
            mismatches.CheckLanes(ElementBits(shiftedRight), right, of + " >> " + std::to_string(n));
            for (int j = 0; j < ColumnCount<M>; ++j) {
                // A second comparison, independent of the references: each column of the shifted
                // matrix must equal the column vector shifted by the same count, so that matrices
                // and vectors cannot drift apart.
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
    // The largest element: 2147483647 for Int, 4294967295 for UInt. One more gives -2147483648 or
    // 0, the value of wrapped below.
    const M top(static_cast<S>(std::is_signed_v<S> ? 0x7FFFFFFFu : 0xFFFFFFFFu));
    const M wrapped(static_cast<S>(std::is_signed_v<S> ? 0x80000000u : 0u));
    M v = top;
    EXPECT_THAT(++v, SameBits(wrapped));
    EXPECT_THAT(v, SameBits(wrapped));
    // Back to the top, since the prefix form has already moved v.
    v = top;
    // The old value is yielded, and the next line shows that the variable itself still wrapped.
    EXPECT_THAT(v++, SameBits(top));
    EXPECT_THAT(v, SameBits(wrapped));
}

template <class M>
class IntegerMatrixOperators : public testing::Test {};
// Opens a pattern without types: the tests below exist for no type until a source file
// instantiates the suite with a type list, as the Int file does with IntMatrixTypes.
TYPED_TEST_SUITE_P(IntegerMatrixOperators);

TYPED_TEST_P(IntegerMatrixOperators, EveryElementOfEveryFormMatchesWideReferencesAndTheColumnOperator) {
    ExpectEveryBinaryOperator<TypeParam>();
}
TYPED_TEST_P(IntegerMatrixOperators, QuotientTimesDivisorPlusRemainderIsTheDividend) {
    ExpectDivisionIdentity<TypeParam>();
}
TYPED_TEST_P(IntegerMatrixOperators, UnaryOperatorsAndShiftsWrapElementByElement) {
    ExpectUnaryOperatorsAndShifts<TypeParam>();
}
TYPED_TEST_P(IntegerMatrixOperators, IncrementOfAVariableWrapsAndYieldsNewOrOldValue) {
    ExpectIncrementWrapsAtTheTop<TypeParam>();
}

// Each TYPED_TEST_P above has to be named here, since gtest instantiates the registered names
// only. A test that is added, renamed or removed needs the same change in this list.
REGISTER_TYPED_TEST_SUITE_P(IntegerMatrixOperators, EveryElementOfEveryFormMatchesWideReferencesAndTheColumnOperator,
                            QuotientTimesDivisorPlusRemainderIsTheDividend, UnaryOperatorsAndShiftsWrapElementByElement,
                            IncrementOfAVariableWrapsAndYieldsNewOrOldValue);

}  // namespace Vestrel::Mathematics::Testing
