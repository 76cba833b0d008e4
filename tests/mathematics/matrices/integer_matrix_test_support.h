// What the Int, UInt and Bool matrix tests share: the type lists, matrices
// built from the edge grid, and the element-wise operator forms checked
// element by element against a 64-bit rule and column by column against the
// column vectors' own operator.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/matrix_test_support.h"
#include "tests/mathematics/vectors/integer_lane_references.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics::Testing {

using IntMatrixTypes = ::testing::Types<Int2x2, Int2x3, Int2x4, Int3x2, Int3x3, Int3x4, Int4x2, Int4x3, Int4x4>;
using UIntMatrixTypes =
    ::testing::Types<UInt2x2, UInt2x3, UInt2x4, UInt3x2, UInt3x3, UInt3x4, UInt4x2, UInt4x3, UInt4x4>;
using IntegerMatrixTypes = ::testing::Types<Int2x2, Int2x3, Int2x4, Int3x2, Int3x3, Int3x4, Int4x2, Int4x3, Int4x4,
                                            UInt2x2, UInt2x3, UInt2x4, UInt3x2, UInt3x3, UInt3x4, UInt4x2, UInt4x3,
                                            UInt4x4>;
using BoolMatrixTypes =
    ::testing::Types<Bool2x2, Bool2x3, Bool2x4, Bool3x2, Bool3x3, Bool3x4, Bool4x2, Bool4x3, Bool4x4>;
using IntegerAndBoolMatrixTypes =
    ::testing::Types<Int2x2, Int2x3, Int2x4, Int3x2, Int3x3, Int3x4, Int4x2, Int4x3, Int4x4, UInt2x2, UInt2x3, UInt2x4,
                     UInt3x2, UInt3x3, UInt3x4, UInt4x2, UInt4x3, UInt4x4, Bool2x2, Bool2x3, Bool2x4, Bool3x2,
                     Bool3x3, Bool3x4, Bool4x2, Bool4x3, Bool4x4>;

// Math's construction function named like M, as a callable.
template <class M>
inline constexpr auto ConstructionFunction = nullptr;
// clang-format off
template <> inline constexpr auto ConstructionFunction<Int2x2> = [](auto... args) -> decltype(Math::Int2x2(args...)) { return Math::Int2x2(args...); };
template <> inline constexpr auto ConstructionFunction<Int2x3> = [](auto... args) -> decltype(Math::Int2x3(args...)) { return Math::Int2x3(args...); };
template <> inline constexpr auto ConstructionFunction<Int2x4> = [](auto... args) -> decltype(Math::Int2x4(args...)) { return Math::Int2x4(args...); };
template <> inline constexpr auto ConstructionFunction<Int3x2> = [](auto... args) -> decltype(Math::Int3x2(args...)) { return Math::Int3x2(args...); };
template <> inline constexpr auto ConstructionFunction<Int3x3> = [](auto... args) -> decltype(Math::Int3x3(args...)) { return Math::Int3x3(args...); };
template <> inline constexpr auto ConstructionFunction<Int3x4> = [](auto... args) -> decltype(Math::Int3x4(args...)) { return Math::Int3x4(args...); };
template <> inline constexpr auto ConstructionFunction<Int4x2> = [](auto... args) -> decltype(Math::Int4x2(args...)) { return Math::Int4x2(args...); };
template <> inline constexpr auto ConstructionFunction<Int4x3> = [](auto... args) -> decltype(Math::Int4x3(args...)) { return Math::Int4x3(args...); };
template <> inline constexpr auto ConstructionFunction<Int4x4> = [](auto... args) -> decltype(Math::Int4x4(args...)) { return Math::Int4x4(args...); };
template <> inline constexpr auto ConstructionFunction<UInt2x2> = [](auto... args) -> decltype(Math::UInt2x2(args...)) { return Math::UInt2x2(args...); };
template <> inline constexpr auto ConstructionFunction<UInt2x3> = [](auto... args) -> decltype(Math::UInt2x3(args...)) { return Math::UInt2x3(args...); };
template <> inline constexpr auto ConstructionFunction<UInt2x4> = [](auto... args) -> decltype(Math::UInt2x4(args...)) { return Math::UInt2x4(args...); };
template <> inline constexpr auto ConstructionFunction<UInt3x2> = [](auto... args) -> decltype(Math::UInt3x2(args...)) { return Math::UInt3x2(args...); };
template <> inline constexpr auto ConstructionFunction<UInt3x3> = [](auto... args) -> decltype(Math::UInt3x3(args...)) { return Math::UInt3x3(args...); };
template <> inline constexpr auto ConstructionFunction<UInt3x4> = [](auto... args) -> decltype(Math::UInt3x4(args...)) { return Math::UInt3x4(args...); };
template <> inline constexpr auto ConstructionFunction<UInt4x2> = [](auto... args) -> decltype(Math::UInt4x2(args...)) { return Math::UInt4x2(args...); };
template <> inline constexpr auto ConstructionFunction<UInt4x3> = [](auto... args) -> decltype(Math::UInt4x3(args...)) { return Math::UInt4x3(args...); };
template <> inline constexpr auto ConstructionFunction<UInt4x4> = [](auto... args) -> decltype(Math::UInt4x4(args...)) { return Math::UInt4x4(args...); };
template <> inline constexpr auto ConstructionFunction<Bool2x2> = [](auto... args) -> decltype(Math::Bool2x2(args...)) { return Math::Bool2x2(args...); };
template <> inline constexpr auto ConstructionFunction<Bool2x3> = [](auto... args) -> decltype(Math::Bool2x3(args...)) { return Math::Bool2x3(args...); };
template <> inline constexpr auto ConstructionFunction<Bool2x4> = [](auto... args) -> decltype(Math::Bool2x4(args...)) { return Math::Bool2x4(args...); };
template <> inline constexpr auto ConstructionFunction<Bool3x2> = [](auto... args) -> decltype(Math::Bool3x2(args...)) { return Math::Bool3x2(args...); };
template <> inline constexpr auto ConstructionFunction<Bool3x3> = [](auto... args) -> decltype(Math::Bool3x3(args...)) { return Math::Bool3x3(args...); };
template <> inline constexpr auto ConstructionFunction<Bool3x4> = [](auto... args) -> decltype(Math::Bool3x4(args...)) { return Math::Bool3x4(args...); };
template <> inline constexpr auto ConstructionFunction<Bool4x2> = [](auto... args) -> decltype(Math::Bool4x2(args...)) { return Math::Bool4x2(args...); };
template <> inline constexpr auto ConstructionFunction<Bool4x3> = [](auto... args) -> decltype(Math::Bool4x3(args...)) { return Math::Bool4x3(args...); };
template <> inline constexpr auto ConstructionFunction<Bool4x4> = [](auto... args) -> decltype(Math::Bool4x4(args...)) { return Math::Bool4x4(args...); };
// clang-format on

// Element k (column by column) of an integer matrix as its value.
template <Matrix M>
ElementType<M> ElementValue(const M& m, int k) {
    return static_cast<ElementType<M>>(ElementBits(m)[static_cast<std::size_t>(k)]);
}

// The matrix whose element `position` holds `bits` and whose other elements
// hold grid values chosen by seed (position -1: grid values only).
template <Matrix M>
M GridMatrix(int position, std::uint32_t bits, std::size_t seed) {
    ElementBitArray<M> elements{};
    for (int k = 0; k < ElementCount<M>; ++k) {
        elements[static_cast<std::size_t>(k)] =
            k == position ? bits : s_grid[(seed + 3 * static_cast<std::size_t>(k) + 1) % s_grid.size()];
    }
    return FromElementBits<M>(elements);
}

// One two-operand operator of integer matrix M in its three forms, the same
// operator on M's column vectors, and the bits element k of the result must
// have for element values a and b. The forms are plain function pointers, so
// the checking loop below is compiled once per result type.
template <class M, class R>
struct OperatorForms {
    using S = ElementType<M>;
    using C = ColumnType<M>;
    using RC = ColumnType<R>;
    const char* name;
    R (*matrixMatrix)(M, M);
    R (*matrixScalar)(M, S);
    R (*scalarMatrix)(S, M);
    RC (*columnColumn)(C, C);
    RC (*columnScalar)(C, S);
    RC (*scalarColumn)(S, C);
    std::uint32_t (*element)(S, S);
};

// Op(a, b) as a plain function. With Op a standard function object
// (std::plus<> and so on) the column forms are shared by every matrix type
// of the same column type.
template <class Op, class A, class B>
auto Applied(A a, B b) {
    return Op{}(a, b);
}

template <class M, class Op>
constexpr auto MakeOperatorForms(const char* name, Op, std::uint32_t (*element)(ElementType<M>, ElementType<M>)) {
    using S = ElementType<M>;
    using C = ColumnType<M>;
    using R = decltype(Op{}(M{}, M{}));
    return OperatorForms<M, R>{name,
                               &Applied<Op, M, M>,
                               &Applied<Op, M, S>,
                               &Applied<Op, S, M>,
                               &Applied<Op, C, C>,
                               &Applied<Op, C, S>,
                               &Applied<Op, S, C>,
                               element};
}

template <class M>
struct GridOperandSet {
    M lhs, rhs;
    ElementType<M> a, b;  // the scalars of the matrix-scalar and scalar-matrix forms
};

// Every grid pair in every element position, the other elements holding
// other grid values, so that each element is checked against its own
// operands.
template <class M>
std::vector<GridOperandSet<M>> GridOperands() {
    using S = ElementType<M>;
    std::vector<GridOperandSet<M>> operands;
    for (int position = 0; position < ElementCount<M>; ++position) {
        for (std::size_t i = 0; i < s_grid.size(); ++i) {
            for (std::size_t j = 0; j < s_grid.size(); ++j) {
                operands.push_back({GridMatrix<M>(position, s_grid[i], i), GridMatrix<M>(position, s_grid[j], j + 5),
                                    static_cast<S>(s_grid[i]), static_cast<S>(s_grid[j])});
            }
        }
    }
    return operands;
}

// Every element of lhs op rhs, lhs op b and a op rhs against the element
// rule, and every column against the column vectors' operator.
template <class M, class R>
void CheckOperatorForms(LaneMismatches& mismatches, const OperatorForms<M, R>& op,
                      const std::vector<GridOperandSet<M>>& operands) {
    for (const GridOperandSet<M>& o : operands) {
        const R both = op.matrixMatrix(o.lhs, o.rhs);
        const R matrixScalar = op.matrixScalar(o.lhs, o.b);
        const R scalarMatrix = op.scalarMatrix(o.a, o.rhs);
        const auto where = [&](const char* form, const char* part, int index) {
            return [&, form, part, index](std::ostream& os) {
                os << form << ' ' << op.name << ' ' << part << ' ' << index << " of " << ::testing::PrintToString(o.lhs)
                   << ", " << ::testing::PrintToString(o.rhs) << " with scalars 0x" << std::hex << ScalarBits(o.a)
                   << ", 0x" << ScalarBits(o.b) << std::dec;
            };
        };
        const auto bothBits = ElementBits(both), matrixScalarBits = ElementBits(matrixScalar),
                   scalarMatrixBits = ElementBits(scalarMatrix);
        for (int k = 0; k < ElementCount<M>; ++k) {
            const auto i = static_cast<std::size_t>(k);
            mismatches.Check(bothBits[i], op.element(ElementValue(o.lhs, k), ElementValue(o.rhs, k)),
                             where("lhs op rhs", "element", k));
            mismatches.Check(matrixScalarBits[i], op.element(ElementValue(o.lhs, k), o.b), where("lhs op b", "element", k));
            mismatches.Check(scalarMatrixBits[i], op.element(o.a, ElementValue(o.rhs, k)), where("a op rhs", "element", k));
        }
        for (int j = 0; j < ColumnCount<M>; ++j) {
            const auto column = [&](const R& m) { return LaneBits(ColumnAt(m, j)); };
            const auto lhs = ColumnAt(o.lhs, j), rhs = ColumnAt(o.rhs, j);
            const auto check = [&](const R& m, const auto& want, const char* form) {
                const auto got = column(m);
                const auto expected = LaneBits(want);
                for (std::size_t r = 0; r < got.size(); ++r) mismatches.Check(got[r], expected[r], where(form, "column", j));
            };
            check(both, op.columnColumn(lhs, rhs), "lhs op rhs");
            check(matrixScalar, op.columnScalar(lhs, o.b), "lhs op b");
            check(scalarMatrix, op.scalarColumn(o.a, rhs), "a op rhs");
        }
    }
}

}  // namespace Vestrel::Mathematics::Testing
