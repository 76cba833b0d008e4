// The shapes of Math::Mul for the product tests: a case names the element
// kind and the shape R x K times K x C (a vector as a is one row, as b one
// column, a scalar 1 x 1), the operand and result types it stands for, and
// element (i, j) of any of them. ProductCases<Kind> lists the 49 shapes of a
// kind in the order the products are declared.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "mathematics/matrices/matrices.h"
#include "mathematics/matrices/matrix_product.h"

namespace Vestrel::Mathematics::ProductTesting {

// The type of R x K elements L as an operand: a scalar, a vector or a matrix.
// A vector is one row as a and one column as b.
template <class L, int Rows, int Columns>
struct OperandFor {
    using Type = MatrixOf<VectorOf<L, Rows>, Columns>;
};
template <class L>
struct OperandFor<L, 1, 1> {
    using Type = L;
};
template <class L, int Columns>
    requires(Columns > 1)
struct OperandFor<L, 1, Columns> {
    using Type = VectorOf<L, Columns>;
};
template <class L, int Rows>
    requires(Rows > 1)
struct OperandFor<L, Rows, 1> {
    using Type = VectorOf<L, Rows>;
};

template <class Kind, int R, int K, int C>
struct ProductCase {
    using Element = typename Kind::Element;
    static constexpr int Rows = R;
    static constexpr int Shared = K;
    static constexpr int Columns = C;
    using A = typename OperandFor<Element, R, K>::Type;
    using B = typename OperandFor<Element, K, C>::Type;
    using Result = typename OperandFor<Element, R, C>::Type;
};

// Element (i, j) of a scalar, a vector (as a row or a column) or a matrix.
template <class T>
auto& ElementAt(T& x, int i, int j) {
    if constexpr (Matrix<T>) return x[j][i];
    else if constexpr (Vector<T>) return x[i + j];
    else return x;
}

template <class Kind>
using ProductCases = ::testing::Types<
    ProductCase<Kind, 1, 1, 1>, ProductCase<Kind, 1, 2, 1>, ProductCase<Kind, 1, 2, 2>, ProductCase<Kind, 1, 2, 3>,
    ProductCase<Kind, 1, 2, 4>, ProductCase<Kind, 1, 3, 1>, ProductCase<Kind, 1, 3, 2>, ProductCase<Kind, 1, 3, 3>,
    ProductCase<Kind, 1, 3, 4>, ProductCase<Kind, 1, 4, 1>, ProductCase<Kind, 1, 4, 2>, ProductCase<Kind, 1, 4, 3>,
    ProductCase<Kind, 1, 4, 4>, ProductCase<Kind, 2, 2, 1>, ProductCase<Kind, 2, 2, 2>, ProductCase<Kind, 2, 2, 3>,
    ProductCase<Kind, 2, 2, 4>, ProductCase<Kind, 2, 3, 1>, ProductCase<Kind, 2, 3, 2>, ProductCase<Kind, 2, 3, 3>,
    ProductCase<Kind, 2, 3, 4>, ProductCase<Kind, 2, 4, 1>, ProductCase<Kind, 2, 4, 2>, ProductCase<Kind, 2, 4, 3>,
    ProductCase<Kind, 2, 4, 4>, ProductCase<Kind, 3, 2, 1>, ProductCase<Kind, 3, 2, 2>, ProductCase<Kind, 3, 2, 3>,
    ProductCase<Kind, 3, 2, 4>, ProductCase<Kind, 3, 3, 1>, ProductCase<Kind, 3, 3, 2>, ProductCase<Kind, 3, 3, 3>,
    ProductCase<Kind, 3, 3, 4>, ProductCase<Kind, 3, 4, 1>, ProductCase<Kind, 3, 4, 2>, ProductCase<Kind, 3, 4, 3>,
    ProductCase<Kind, 3, 4, 4>, ProductCase<Kind, 4, 2, 1>, ProductCase<Kind, 4, 2, 2>, ProductCase<Kind, 4, 2, 3>,
    ProductCase<Kind, 4, 2, 4>, ProductCase<Kind, 4, 3, 1>, ProductCase<Kind, 4, 3, 2>, ProductCase<Kind, 4, 3, 3>,
    ProductCase<Kind, 4, 3, 4>, ProductCase<Kind, 4, 4, 1>, ProductCase<Kind, 4, 4, 2>, ProductCase<Kind, 4, 4, 3>,
    ProductCase<Kind, 4, 4, 4>>;

}  // namespace Vestrel::Mathematics::ProductTesting
