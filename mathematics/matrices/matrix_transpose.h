// Math::Transpose of every matrix type that has one: the matrix named by
// MatrixTraits<M>::Transposed (void where a type has no transpose), whose
// column j is row j of the argument. Number elements are copied as stored,
// so NaN payloads and the sign of zero pass unchanged; a Bool element is
// written as 1 or 0 from bit 0 of its source byte.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_conversions.h"
#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

template <class M>
concept Transposable = Matrix<M> && !std::is_void_v<typename MatrixTraits<std::remove_cvref_t<M>>::Transposed>;

template <Transposable M>
using TransposedType = typename MatrixTraits<std::remove_cvref_t<M>>::Transposed;

namespace MatrixTransposeDetail {
// Row R of m as a column of T.
template <class T, int R, Matrix M, int... J>
constexpr ColumnType<T> Row(const M& m, std::integer_sequence<int, J...>) {
    if constexpr (BoolMatrix<M>) return ColumnType<T>(ConversionSource<R>(ColumnField<J>(m))...);
    else return FromFields<ColumnType<T>>(LaneField<R>(ColumnField<J>(m))...);
}
}  // namespace MatrixTransposeDetail

namespace Math {

template <Transposable M>
constexpr TransposedType<M> Transpose(const M& v) {
    using T = TransposedType<M>;
    static_assert(RowCount<T> == ColumnCount<M> && ColumnCount<T> == RowCount<M>, "the transpose swaps rows and columns");
    return [&]<int... R>(std::integer_sequence<int, R...>) {
        return T{MatrixTransposeDetail::Row<T, R>(v, std::make_integer_sequence<int, ColumnCount<M>>{})...};
    }(std::make_integer_sequence<int, RowCount<M>>{});
}

}  // namespace Math

}  // namespace Vestrel::Mathematics
