// The static `identity` of the square matrix types, for any element family:
// element (i, i) is one (SoftFloat::One, 1) and every other element zero
// (+0, 0). It is a constant, fixed before anything can read it. A square
// type inherits it from MatrixIdentity<M>.
#pragma once

#include <utility>

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/vectors/lane_conversions.h"

namespace Vestrel::Mathematics {

namespace MatrixIdentityDetail {
template <Matrix M, int J, int... R>
constexpr ColumnType<M> Column(std::integer_sequence<int, R...>) {
    return ColumnType<M>(ConvertLane<ElementType<M>>(R == J)...);
}

template <Matrix M>
constexpr M Identity() {
    return [&]<int... J>(std::integer_sequence<int, J...>) {
        return M{Column<M, J>(std::make_integer_sequence<int, RowCount<M>>{})...};
    }(std::make_integer_sequence<int, ColumnCount<M>>{});
}
}  // namespace MatrixIdentityDetail

template <class M>
class MatrixIdentity {
public:
    static const M identity;
};

template <class M>
inline constexpr M MatrixIdentity<M>::identity = MatrixIdentityDetail::Identity<M>();

}  // namespace Vestrel::Mathematics
