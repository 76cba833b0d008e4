// The fields of the matrix types and the constructors that fill them, written
// once per column count and shared by all 36 types: MatrixStorage3<Float2x3>
// gives Float2x3 its fields c0, c1, c2 (Float2 each) and the constructors
//   ()                      every element zero bits (+0, 0, false)
//   (c0, c1, c2)            the columns as passed
//   (m00, m01, m02, m10, m11, m12)
//                           the R * C elements row by row, as written on
//                           paper; argument k lands in column k % C, lane k / C
// A matrix type inherits them with `using`.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

namespace MatrixStorageDetail {
template <std::size_t K, class T>
using Repeated = T;

template <class M>
using ElementIndices = std::make_index_sequence<static_cast<std::size_t>(RowCount<M> * ColumnCount<M>)>;

// Column J of the matrix whose elements come row by row: lane r of column J
// is argument J + C * r.
template <class M, int J, class... E>
constexpr ColumnType<M> PlacedColumn(const E&... elements) {
    const std::array<ElementType<M>, sizeof...(E)> rowByRow{elements...};
    return [&]<int... R>(std::integer_sequence<int, R...>) {
        return ColumnType<M>(rowByRow[static_cast<std::size_t>(J + ColumnCount<M> * R)]...);
    }(std::make_integer_sequence<int, RowCount<M>>{});
}
}  // namespace MatrixStorageDetail

template <class M, class = MatrixStorageDetail::ElementIndices<M>>
class MatrixStorage2;
template <class M, class = MatrixStorageDetail::ElementIndices<M>>
class MatrixStorage3;
template <class M, class = MatrixStorageDetail::ElementIndices<M>>
class MatrixStorage4;

template <class M, std::size_t... K>
class MatrixStorage2<M, std::index_sequence<K...>> {
    using Column = ColumnType<M>;
    using Element = ElementType<M>;

public:
    Column c0{};
    Column c1{};

    constexpr MatrixStorage2() = default;
    constexpr MatrixStorage2(Column c0, Column c1) : c0(c0), c1(c1) {}
    constexpr MatrixStorage2(MatrixStorageDetail::Repeated<K, Element>... m)
        : c0(MatrixStorageDetail::PlacedColumn<M, 0>(m...)), c1(MatrixStorageDetail::PlacedColumn<M, 1>(m...)) {}
};

template <class M, std::size_t... K>
class MatrixStorage3<M, std::index_sequence<K...>> {
    using Column = ColumnType<M>;
    using Element = ElementType<M>;

public:
    Column c0{};
    Column c1{};
    Column c2{};

    constexpr MatrixStorage3() = default;
    constexpr MatrixStorage3(Column c0, Column c1, Column c2) : c0(c0), c1(c1), c2(c2) {}
    constexpr MatrixStorage3(MatrixStorageDetail::Repeated<K, Element>... m)
        : c0(MatrixStorageDetail::PlacedColumn<M, 0>(m...)),
          c1(MatrixStorageDetail::PlacedColumn<M, 1>(m...)),
          c2(MatrixStorageDetail::PlacedColumn<M, 2>(m...)) {}
};

template <class M, std::size_t... K>
class MatrixStorage4<M, std::index_sequence<K...>> {
    using Column = ColumnType<M>;
    using Element = ElementType<M>;

public:
    Column c0{};
    Column c1{};
    Column c2{};
    Column c3{};

    constexpr MatrixStorage4() = default;
    constexpr MatrixStorage4(Column c0, Column c1, Column c2, Column c3) : c0(c0), c1(c1), c2(c2), c3(c3) {}
    constexpr MatrixStorage4(MatrixStorageDetail::Repeated<K, Element>... m)
        : c0(MatrixStorageDetail::PlacedColumn<M, 0>(m...)),
          c1(MatrixStorageDetail::PlacedColumn<M, 1>(m...)),
          c2(MatrixStorageDetail::PlacedColumn<M, 2>(m...)),
          c3(MatrixStorageDetail::PlacedColumn<M, 3>(m...)) {}
};

// The storage of M's column count.
template <Matrix M>
using MatrixStorage = std::conditional_t<ColumnCount<M> == 2, MatrixStorage2<M>,
                                         std::conditional_t<ColumnCount<M> == 3, MatrixStorage3<M>, MatrixStorage4<M>>>;

// The storage of M whose column j is make(std::integral_constant<int, j>{}),
// made c0 first: what a matrix constructor hands its storage base.
template <Matrix M, class Make>
constexpr MatrixStorage<M> StorageOfColumns(Make make) {
    return [&]<int... J>(std::integer_sequence<int, J...>) {
        return MatrixStorage<M>{make(std::integral_constant<int, J>{})...};
    }(std::make_integer_sequence<int, ColumnCount<M>>{});
}

}  // namespace Vestrel::Mathematics
