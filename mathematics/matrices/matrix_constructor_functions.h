// The constructor functions of Math for the matrix types: Math::Float2x2(...)
// to Math::Float4x4(...), one name per type with a lower-case x, and
// Math::Int2x2(...) to Math::Bool4x4(...), named exactly like their types,
// taking exactly the forms MatrixConstructorArguments admits and returning
// what the type's constructor builds from them. A type's forms are its columns, its
// elements row by row, and one of the single sources its trait lists
// (MatrixTraits<M>::ConstructorSources): not whatever else the type can be
// constructed from. Inside namespace Math these names hide the non-square
// float types and every integer and Bool type, so code there names them as
// Mathematics::Float2x3, Mathematics::Int2x2.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

namespace MatrixConstructorDetail {
// True when Args are exactly N arguments of type T.
template <class T, int N, class... Args>
inline constexpr bool AreRepeated = static_cast<int>(sizeof...(Args)) == N && (std::same_as<Args, T> && ...);

// The answer for a second argument that is not a TypeList: false, not a compile error. A real list
// is handled by the specialization below.
template <class Arg, class Sources>
inline constexpr bool IsOneOf = false;
// Compares with std::same_as, so a type that merely converts to a listed source does not count. An
// empty TypeList gives false, because an || fold over no operands is false.
template <class Arg, class... Sources>
inline constexpr bool IsOneOf<Arg, TypeList<Sources...>> = (std::same_as<Arg, Sources> || ...);

// Stays false for no arguments and for two or more; the specialization below takes over when
// exactly one remains. This lets the concept pass its whole pack here without checking the count
// first.
template <class M, class... Args>
inline constexpr bool IsSingleSource = false;
// The only route for a one-argument call, since a matrix has at least two columns and so
// AreRepeated always wants more than one argument. To admit a new single source, add its type to
// the trait's list; the type's constructor must accept it too, or the call passes the constraint
// and fails in the function body.
template <class M, class Arg>
inline constexpr bool IsSingleSource<M, Arg> = IsOneOf<Arg, typename MatrixTraits<M>::ConstructorSources>;
}  // namespace MatrixConstructorDetail

// Matrix<M> stands first so that the column and element traits are not consulted for a type that
// is no matrix. For Float2x3 the repeated forms are 3 columns or 2 * 3 = 6 elements, and the
// argument types must match exactly: no conversion, no mix of columns and elements. An empty call
// fails every branch. Const and reference are stripped first, so the concept gives the same answer
// when it is asked about reference types directly.
template <class M, class... Args>
concept MatrixConstructorArguments =
    Matrix<M> && (MatrixConstructorDetail::AreRepeated<ColumnType<M>, ColumnCount<M>, std::remove_cvref_t<Args>...> ||
                  MatrixConstructorDetail::AreRepeated<ElementType<M>, RowCount<M> * ColumnCount<M>,
                                                       std::remove_cvref_t<Args>...> ||
                  MatrixConstructorDetail::IsSingleSource<M, std::remove_cvref_t<Args>...>);

namespace Math {

// Four elements fill the columns across the rows: Float2x2(a, b, c, d) gives c0 = (a, c) and c1 =
// (b, d). Arguments that fail the constraint remove the function from overload resolution, so a
// caller can test for a form with a requires expression.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float2X2, Args...>
constexpr Mathematics::Float2X2 Float2x2(Args... args) { return Mathematics::Float2X2(args...); }
// The qualification in the body is needed: a plain Float2x3(args...) there would name this
// function and call it again instead of building the matrix.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float2x3, Args...>
constexpr Mathematics::Float2x3 Float2x3(Args... args) { return Mathematics::Float2x3(args...); }
// Takes eight elements, as Float4x2 does, but breaks the rows after four: argument 2 lands in
// column 2, row 0, while in Float4x2 it lands in column 0, row 1.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float2x4, Args...>
constexpr Mathematics::Float2x4 Float2x4(Args... args) { return Mathematics::Float2x4(args...); }
// Column 1 is made of arguments 1, 3 and 5, one from each row of two.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float3x2, Args...>
constexpr Mathematics::Float3x2 Float3x2(Args... args) { return Mathematics::Float3x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float3X3, Args...>
constexpr Mathematics::Float3X3 Float3x3(Args... args) { return Mathematics::Float3X3(args...); }
// Twelve elements in rows of four: argument 4 starts row 1, in column 0. Float4x3 also takes
// twelve, but there argument 4 is column 1 of row 1.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float3x4, Args...>
constexpr Mathematics::Float3x4 Float3x4(Args... args) { return Mathematics::Float3x4(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float4x2, Args...>
constexpr Mathematics::Float4x2 Float4x2(Args... args) { return Mathematics::Float4x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float4x3, Args...>
constexpr Mathematics::Float4x3 Float4x3(Args... args) { return Mathematics::Float4x3(args...); }
// The longest form, sixteen elements: argument 7 goes to column 7 % 4 = 3, row 7 / 4 = 1.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Float4X4, Args...>
constexpr Mathematics::Float4X4 Float4x4(Args... args) { return Mathematics::Float4X4(args...); }

// Int2x2(1, 2, 3, 4) is admitted, but Int2x2(1, 2, 3, 4u) is not: one unsigned argument breaks the
// exact match, although the element constructor itself would convert it.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int2x2, Args...>
constexpr Mathematics::Int2x2 Int2x2(Args... args) { return Mathematics::Int2x2(args...); }
// Constraint, return type and body must name the same type. With Int3x2 in the constraint, six
// elements would still pass, since both shapes hold six, but the column form would admit the wrong
// columns.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int2x3, Args...>
constexpr Mathematics::Int2x3 Int2x3(Args... args) { return Mathematics::Int2x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int2x4, Args...>
constexpr Mathematics::Int2x4 Int2x4(Args... args) { return Mathematics::Int2x4(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int3x2, Args...>
constexpr Mathematics::Int3x2 Int3x2(Args... args) { return Mathematics::Int3x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int3x3, Args...>
constexpr Mathematics::Int3x3 Int3x3(Args... args) { return Mathematics::Int3x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int3x4, Args...>
constexpr Mathematics::Int3x4 Int3x4(Args... args) { return Mathematics::Int3x4(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int4x2, Args...>
constexpr Mathematics::Int4x2 Int4x2(Args... args) { return Mathematics::Int4x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int4x3, Args...>
constexpr Mathematics::Int4x3 Int4x3(Args... args) { return Mathematics::Int4x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Int4x4, Args...>
constexpr Mathematics::Int4x4 Int4x4(Args... args) { return Mathematics::Int4x4(args...); }
// Plain literals are int, so the element form needs the suffix: UInt2x2(1u, 0u, 0u, 1u).
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt2x2, Args...>
constexpr Mathematics::UInt2x2 UInt2x2(Args... args) { return Mathematics::UInt2x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt2x3, Args...>
constexpr Mathematics::UInt2x3 UInt2x3(Args... args) { return Mathematics::UInt2x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt2x4, Args...>
constexpr Mathematics::UInt2x4 UInt2x4(Args... args) { return Mathematics::UInt2x4(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt3x2, Args...>
constexpr Mathematics::UInt3x2 UInt3x2(Args... args) { return Mathematics::UInt3x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt3x3, Args...>
constexpr Mathematics::UInt3x3 UInt3x3(Args... args) { return Mathematics::UInt3x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt3x4, Args...>
constexpr Mathematics::UInt3x4 UInt3x4(Args... args) { return Mathematics::UInt3x4(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt4x2, Args...>
constexpr Mathematics::UInt4x2 UInt4x2(Args... args) { return Mathematics::UInt4x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt4x3, Args...>
constexpr Mathematics::UInt4x3 UInt4x3(Args... args) { return Mathematics::UInt4x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::UInt4x4, Args...>
constexpr Mathematics::UInt4x4 UInt4x4(Args... args) { return Mathematics::UInt4x4(args...); }
// The element form wants the trait's element type exactly, so int literals 1 and 0 do not stand in
// for true and false.
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool2x2, Args...>
constexpr Mathematics::Bool2x2 Bool2x2(Args... args) { return Mathematics::Bool2x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool2x3, Args...>
constexpr Mathematics::Bool2x3 Bool2x3(Args... args) { return Mathematics::Bool2x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool2x4, Args...>
constexpr Mathematics::Bool2x4 Bool2x4(Args... args) { return Mathematics::Bool2x4(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool3x2, Args...>
constexpr Mathematics::Bool3x2 Bool3x2(Args... args) { return Mathematics::Bool3x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool3x3, Args...>
constexpr Mathematics::Bool3x3 Bool3x3(Args... args) { return Mathematics::Bool3x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool3x4, Args...>
constexpr Mathematics::Bool3x4 Bool3x4(Args... args) { return Mathematics::Bool3x4(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool4x2, Args...>
constexpr Mathematics::Bool4x2 Bool4x2(Args... args) { return Mathematics::Bool4x2(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool4x3, Args...>
constexpr Mathematics::Bool4x3 Bool4x3(Args... args) { return Mathematics::Bool4x3(args...); }
template <class... Args> requires MatrixConstructorArguments<Mathematics::Bool4x4, Args...>
constexpr Mathematics::Bool4x4 Bool4x4(Args... args) { return Mathematics::Bool4x4(args...); }

}  // namespace Math

}  // namespace Vestrel::Mathematics
