// Math::Mul, the linear-algebra product over SoftFloat, int and uint: scalar
// times scalar, vector dot vector, row vector times matrix, matrix times
// column vector and matrix times matrix, for every shape from 2 to 4. One
// template serves all 147 forms.
//
// a is R x K and b is K x C (a vector standing as a is one row, as b one
// column; a scalar is 1 x 1). Element (i, j) is a(i, 0) * b(0, j) + ... summed
// strictly left to right, the element of a on the left of each product:
//   vector . vector  Math::Dot(a, b)
//   vector . matrix  component j is Dot(a, b.cj)
//   matrix . vector  ((a.c0 * b.x + a.c1 * b.y) + a.c2 * b.z) + a.c3 * b.w
//   matrix . matrix  column j is Mul(a, b.cj)
// Every product and sum is performed; no term is skipped for a zero or a one.
// Integer elements wrap modulo 2^32 (the integer vector operators and Dot
// compute unsigned). Mismatched shapes and mixed element kinds have no Mul.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "mathematics/functions/interpolation.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

namespace ProductDetail {

template <class T>
concept ProductElement =
    std::same_as<T, SoftFloat> || std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t>;

// The rows and columns an operand counts as, and its element type; Left says
// whether it stands as a (a vector is then one row) or as b (one column).
template <class T, bool Left>
struct Operand {
    static constexpr bool Valid = false;
};
template <ProductElement T, bool Left>
struct Operand<T, Left> {
    static constexpr bool Valid = true;
    using Element = T;
    static constexpr int Rows = 1;
    static constexpr int Columns = 1;
};
template <Vector V, bool Left>
    requires ProductElement<LaneType<V>>
struct Operand<V, Left> {
    static constexpr bool Valid = true;
    using Element = LaneType<V>;
    static constexpr int Rows = Left ? 1 : LaneCount<V>;
    static constexpr int Columns = Left ? LaneCount<V> : 1;
};
template <Matrix M, bool Left>
    requires ProductElement<ElementType<M>>
struct Operand<M, Left> {
    static constexpr bool Valid = true;
    using Element = ElementType<M>;
    static constexpr int Rows = RowCount<M>;
    static constexpr int Columns = ColumnCount<M>;
};

template <class A, class B>
consteval bool Multipliable() {
    using L = Operand<A, true>;
    using R = Operand<B, false>;
    if constexpr (L::Valid && R::Valid) {
        return std::same_as<typename L::Element, typename R::Element> && L::Columns == R::Rows;
    } else {
        return false;
    }
}

}  // namespace ProductDetail

// a and b have one element kind and the columns of a match the rows of b.
template <class A, class B>
concept Multipliable = ProductDetail::Multipliable<std::remove_cvref_t<A>, std::remove_cvref_t<B>>();

namespace Math {

template <class A, class B>
    requires Multipliable<A, B>
constexpr auto Mul(const A& a, const B& b) {
    if constexpr (!Vector<A> && !Matrix<A>) {
        return Dot(a, b);
    } else if constexpr (Vector<A> && Vector<B>) {
        return Dot(a, b);
    } else if constexpr (Vector<A>) {
        return [&]<int... J>(std::integer_sequence<int, J...>) {
            // A braced list evaluates its elements in order: component x first.
            return VectorOf<LaneType<A>, ColumnCount<B>>{Dot(a, ColumnField<J>(b))...};
        }(std::make_integer_sequence<int, ColumnCount<B>>{});
    } else if constexpr (Vector<B>) {
        return [&]<int... K>(std::integer_sequence<int, K...>) {
            // A left fold: ((p0 + p1) + p2) + p3.
            return (... + (ColumnField<K>(a) * Lane<K>(b)));
        }(std::make_integer_sequence<int, ColumnCount<A>>{});
    } else {
        return MapColumns([&](const ColumnType<B>& column) { return Mul(a, column); }, b);
    }
}

}  // namespace Math

}  // namespace Vestrel::Mathematics
