// Math::Determinant of the square signed matrices Int2x2, Int3x3 and Int4x4:
// the exact integer determinant reduced modulo 2^32 and read as two's
// complement. Every product, sum and difference is taken on the elements'
// unsigned bits, so nothing overflows; wrapping arithmetic is associative and
// distributive, so the cofactor expansions along row 0 below give the same
// bits as any other exact expansion. The UInt matrices and the non-square
// shapes have no determinant.
#pragma once

#include <cstdint>

#include "mathematics/matrices/integer_matrices.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics::Math {

namespace DeterminantDetail {
// Element (row r, column c) as a function returning its 32 bits.
template <IntMatrix M>
constexpr auto ElementBits(const M& m) {
    return [&m](int r, int c) { return static_cast<std::uint32_t>(LaneAt(ColumnAt(m, c), r)); };
}
}  // namespace DeterminantDetail

// m00 m11 - m01 m10.
constexpr std::int32_t Determinant(const Mathematics::Int2x2& m) {
    const auto e = DeterminantDetail::ElementBits(m);
    return static_cast<std::int32_t>(e(0, 0) * e(1, 1) - e(0, 1) * e(1, 0));
}

// m00 (m11 m22 - m21 m12) - m01 (m10 m22 - m20 m12) + m02 (m10 m21 - m20 m11).
constexpr std::int32_t Determinant(const Mathematics::Int3x3& m) {
    const auto e = DeterminantDetail::ElementBits(m);
    return static_cast<std::int32_t>(e(0, 0) * (e(1, 1) * e(2, 2) - e(2, 1) * e(1, 2)) -
                                     e(0, 1) * (e(1, 0) * e(2, 2) - e(2, 0) * e(1, 2)) +
                                     e(0, 2) * (e(1, 0) * e(2, 1) - e(2, 0) * e(1, 1)));
}

// Along row 0 over the 3x3 minors d0..d3 of rows 1-3, which in turn expand
// along row 1 over the 2x2 minors p(a, b) of rows 2 and 3.
constexpr std::int32_t Determinant(const Mathematics::Int4x4& m) {
    const auto e = DeterminantDetail::ElementBits(m);
    const auto p = [&e](int a, int b) { return e(2, a) * e(3, b) - e(3, a) * e(2, b); };
    const std::uint32_t d0 = e(1, 1) * p(2, 3) - e(1, 2) * p(1, 3) + e(1, 3) * p(1, 2);
    const std::uint32_t d1 = e(1, 0) * p(2, 3) - e(1, 2) * p(0, 3) + e(1, 3) * p(0, 2);
    const std::uint32_t d2 = e(1, 0) * p(1, 3) - e(1, 1) * p(0, 3) + e(1, 3) * p(0, 1);
    const std::uint32_t d3 = e(1, 0) * p(1, 2) - e(1, 1) * p(0, 2) + e(1, 2) * p(0, 1);
    return static_cast<std::int32_t>(e(0, 0) * d0 - e(0, 1) * d1 + e(0, 2) * d2 - e(0, 3) * d3);
}

}  // namespace Vestrel::Mathematics::Math
