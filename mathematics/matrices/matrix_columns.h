// The column-by-column view of the 36 matrix types, the twin of lanes.h for
// the vectors: which column vector a matrix holds and how many, reading one
// column, and building a matrix column by column from a function of the
// columns of its arguments. Every element-wise member of every matrix family
// is written once on top of this header.
//
//   MapColumns(std::plus<>{}, a, b)       -> column j is a.cj + b.cj
//   MapColumns(std::less<>{}, a, s)       -> the Bool matrix of a's shape
//   AllColumns(f, a, b)                   -> f holds for every column, c0 first
//
// A matrix of R rows and C columns has the fields c0 to c(C-1), each a vector
// of R lanes; element (row r, column j) is lane r of cj, and the elements are
// numbered column by column (k = j * R + r). Every matrix type is declared
// here, so no family's header needs another family's.
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

class Float2X2;
class Float2x3;
class Float2x4;
class Float3x2;
class Float3X3;
class Float3x4;
class Float4x2;
class Float4x3;
class Float4X4;
class Int2x2;
class Int2x3;
class Int2x4;
class Int3x2;
class Int3x3;
class Int3x4;
class Int4x2;
class Int4x3;
class Int4x4;
class UInt2x2;
class UInt2x3;
class UInt2x4;
class UInt3x2;
class UInt3x3;
class UInt3x4;
class UInt4x2;
class UInt4x3;
class UInt4x4;
class Bool2x2;
class Bool2x3;
class Bool2x4;
class Bool3x2;
class Bool3x3;
class Bool3x4;
class Bool4x2;
class Bool4x3;
class Bool4x4;

// The shape of each matrix type: its column vector type and column count.
template <class M>
struct MatrixShape {
    static constexpr bool IsMatrix = false;
};

namespace ColumnDetail {
template <Vector C, int N>
struct Shape {
    static constexpr bool IsMatrix = true;
    using Column = C;
    static constexpr int Count = N;
};
}  // namespace ColumnDetail

// clang-format off
template <> struct MatrixShape<Float2X2> : ColumnDetail::Shape<Float2, 2> {};
template <> struct MatrixShape<Float2x3> : ColumnDetail::Shape<Float2, 3> {};
template <> struct MatrixShape<Float2x4> : ColumnDetail::Shape<Float2, 4> {};
template <> struct MatrixShape<Float3x2> : ColumnDetail::Shape<Float3, 2> {};
template <> struct MatrixShape<Float3X3> : ColumnDetail::Shape<Float3, 3> {};
template <> struct MatrixShape<Float3x4> : ColumnDetail::Shape<Float3, 4> {};
template <> struct MatrixShape<Float4x2> : ColumnDetail::Shape<Float4, 2> {};
template <> struct MatrixShape<Float4x3> : ColumnDetail::Shape<Float4, 3> {};
template <> struct MatrixShape<Float4X4> : ColumnDetail::Shape<Float4, 4> {};
template <> struct MatrixShape<Int2x2> : ColumnDetail::Shape<Int2, 2> {};
template <> struct MatrixShape<Int2x3> : ColumnDetail::Shape<Int2, 3> {};
template <> struct MatrixShape<Int2x4> : ColumnDetail::Shape<Int2, 4> {};
template <> struct MatrixShape<Int3x2> : ColumnDetail::Shape<Int3, 2> {};
template <> struct MatrixShape<Int3x3> : ColumnDetail::Shape<Int3, 3> {};
template <> struct MatrixShape<Int3x4> : ColumnDetail::Shape<Int3, 4> {};
template <> struct MatrixShape<Int4x2> : ColumnDetail::Shape<Int4, 2> {};
template <> struct MatrixShape<Int4x3> : ColumnDetail::Shape<Int4, 3> {};
template <> struct MatrixShape<Int4x4> : ColumnDetail::Shape<Int4, 4> {};
template <> struct MatrixShape<UInt2x2> : ColumnDetail::Shape<UInt2, 2> {};
template <> struct MatrixShape<UInt2x3> : ColumnDetail::Shape<UInt2, 3> {};
template <> struct MatrixShape<UInt2x4> : ColumnDetail::Shape<UInt2, 4> {};
template <> struct MatrixShape<UInt3x2> : ColumnDetail::Shape<UInt3, 2> {};
template <> struct MatrixShape<UInt3x3> : ColumnDetail::Shape<UInt3, 3> {};
template <> struct MatrixShape<UInt3x4> : ColumnDetail::Shape<UInt3, 4> {};
template <> struct MatrixShape<UInt4x2> : ColumnDetail::Shape<UInt4, 2> {};
template <> struct MatrixShape<UInt4x3> : ColumnDetail::Shape<UInt4, 3> {};
template <> struct MatrixShape<UInt4x4> : ColumnDetail::Shape<UInt4, 4> {};
template <> struct MatrixShape<Bool2x2> : ColumnDetail::Shape<Bool2, 2> {};
template <> struct MatrixShape<Bool2x3> : ColumnDetail::Shape<Bool2, 3> {};
template <> struct MatrixShape<Bool2x4> : ColumnDetail::Shape<Bool2, 4> {};
template <> struct MatrixShape<Bool3x2> : ColumnDetail::Shape<Bool3, 2> {};
template <> struct MatrixShape<Bool3x3> : ColumnDetail::Shape<Bool3, 3> {};
template <> struct MatrixShape<Bool3x4> : ColumnDetail::Shape<Bool3, 4> {};
template <> struct MatrixShape<Bool4x2> : ColumnDetail::Shape<Bool4, 2> {};
template <> struct MatrixShape<Bool4x3> : ColumnDetail::Shape<Bool4, 3> {};
template <> struct MatrixShape<Bool4x4> : ColumnDetail::Shape<Bool4, 4> {};
// clang-format on

// What a matrix type's own header says about it and its shared members read:
// the text pattern, the start of its hash window, its transpose, and for each
// family what else differs between its types. Each type specialises it.
template <class M>
struct MatrixTraits;

template <class M>
concept Matrix = MatrixShape<std::remove_cvref_t<M>>::IsMatrix;

// The column vector type (Float3 for Float3x4).
template <Matrix M>
using ColumnType = typename MatrixShape<std::remove_cvref_t<M>>::Column;

template <Matrix M>
inline constexpr int ColumnCount = MatrixShape<std::remove_cvref_t<M>>::Count;

template <Matrix M>
inline constexpr int RowCount = LaneCount<ColumnType<M>>;

// The element value type (SoftFloat, std::int32_t, std::uint32_t or bool).
template <Matrix M>
using ElementType = LaneType<ColumnType<M>>;

template <class M, class L>
concept MatrixOfElement = Matrix<M> && std::same_as<ElementType<M>, L>;

template <class M> concept FloatMatrix = MatrixOfElement<M, SoftFloat>;
template <class M> concept IntMatrix = MatrixOfElement<M, std::int32_t>;
template <class M> concept UIntMatrix = MatrixOfElement<M, std::uint32_t>;
template <class M> concept BoolMatrix = MatrixOfElement<M, bool>;

// A list of types, as a trait states which sources a matrix type takes.
template <class... T>
struct TypeList {};

namespace ColumnDetail {
using AllMatrices = TypeList<Float2X2, Float2x3, Float2x4, Float3x2, Float3X3, Float3x4, Float4x2, Float4x3, Float4X4,
                             Int2x2, Int2x3, Int2x4, Int3x2, Int3x3, Int3x4, Int4x2, Int4x3, Int4x4,
                             UInt2x2, UInt2x3, UInt2x4, UInt3x2, UInt3x3, UInt3x4, UInt4x2, UInt4x3, UInt4x4,
                             Bool2x2, Bool2x3, Bool2x4, Bool3x2, Bool3x3, Bool3x4, Bool4x2, Bool4x3, Bool4x4>;

template <class C, int N, class List>
struct Find;
template <class C, int N, class First, class... Rest>
struct Find<C, N, TypeList<First, Rest...>> {
    using type = typename std::conditional_t<std::same_as<ColumnType<First>, C> && ColumnCount<First> == N,
                                             std::type_identity<First>, Find<C, N, TypeList<Rest...>>>::type;
};
}  // namespace ColumnDetail

// The matrix of N columns of type C, read off the shapes above:
// MatrixOf<Bool3, 4> is Bool3x4.
template <Vector C, int N>
using MatrixOf = typename ColumnDetail::Find<std::remove_cvref_t<C>, N, ColumnDetail::AllMatrices>::type;

// The matrix of M's shape whose elements are L: SameShape<bool, Float2x3> is
// Bool2x3.
template <class L, Matrix M>
using SameShape = MatrixOf<VectorOf<L, RowCount<M>>, ColumnCount<M>>;

// The stored field of column J.
template <int J, Matrix M>
constexpr auto& ColumnField(M& m) noexcept {
    static_assert(0 <= J && J < ColumnCount<M>, "column index out of range");
    if constexpr (J == 0) return m.c0;
    else if constexpr (J == 1) return m.c1;
    else if constexpr (J == 2) return m.c2;
    else return m.c3;
}

// The stored field of element k, numbered column by column (k = j * R + r).
template <int K, Matrix M>
constexpr auto& ElementField(M& m) noexcept {
    return LaneField<K % RowCount<M>>(ColumnField<K / RowCount<M>>(m));
}

// A Bool element is true when bit 0 of its stored byte is set; the other bits
// do not count. Every conversion from and hash of a Bool matrix reads its
// elements through this.
constexpr bool StoredTruth(std::uint8_t byte) noexcept { return (byte & 1u) != 0; }

namespace ColumnDetail {
template <class A>
inline constexpr int CountOf = 0;
template <Matrix A>
inline constexpr int CountOf<A> = ColumnCount<A>;

// The column count shared by every matrix argument (scalars do not count): 0
// when there is none, -1 when two of them disagree.
template <class... Args>
constexpr int CommonCount() {
    int count = 0;
    for (const int columns : {CountOf<Args>...}) {
        if (columns == 0) continue;
        if (count != 0 && count != columns) return -1;
        count = columns;
    }
    return count;
}

// Column J of a matrix argument, or a scalar argument itself.
template <int J, class A>
constexpr decltype(auto) ColumnOrScalar(const A& a) noexcept {
    if constexpr (Matrix<A>) return ColumnField<J>(a);
    else return (a);
}

// f applied to column J of every matrix argument and to every scalar argument.
template <int J, class F, class... Args>
constexpr decltype(auto) ApplyToColumn(F& f, const Args&... args) {
    return f(ColumnOrScalar<J>(args)...);
}

[[noreturn]] inline void ThrowColumnIndex(int index, int count) {
    throw std::out_of_range("Column index " + std::to_string(index) + " is outside 0.." + std::to_string(count - 1) +
                            ".");
}
}  // namespace ColumnDetail

// The matrix whose column j is f(column j of each argument); a scalar
// argument is passed unchanged to every call. The columns are computed c0
// first, and the result is the matrix of f's column type with as many
// columns as the matrix arguments (which must agree).
template <class F, class... Args>
constexpr auto MapColumns(F&& f, const Args&... args) {
    constexpr int N = ColumnDetail::CommonCount<Args...>();
    static_assert(N > 0, "MapColumns needs at least one matrix argument, and its matrix arguments one column count");
    return [&]<int... J>(std::integer_sequence<int, J...>) {
        using Result = MatrixOf<decltype(ColumnDetail::ApplyToColumn<0>(f, args...)), N>;
        // A braced list evaluates its elements in order: c0 first.
        return Result{ColumnDetail::ApplyToColumn<J>(f, args...)...};
    }(std::make_integer_sequence<int, N>{});
}

// True when f(column j of each argument) holds for every column, tested c0
// first; the first column for which it fails ends the test.
template <class F, class... Args>
constexpr bool AllColumns(F&& f, const Args&... args) {
    constexpr int N = ColumnDetail::CommonCount<Args...>();
    static_assert(N > 0, "AllColumns needs at least one matrix argument, and its matrix arguments one column count");
    return [&]<int... J>(std::integer_sequence<int, J...>) {
        return (static_cast<bool>(ColumnDetail::ApplyToColumn<J>(f, args...)) && ...);
    }(std::make_integer_sequence<int, N>{});
}

// The stored column chosen at run time; throws std::out_of_range outside 0 to
// the column count minus 1.
template <Matrix M>
constexpr auto& ColumnAt(M& m, int index) {
    switch (index) {
        case 0: return ColumnField<0>(m);
        case 1: return ColumnField<1>(m);
        case 2:
            if constexpr (ColumnCount<M> > 2) return ColumnField<2>(m);
            else break;
        case 3:
            if constexpr (ColumnCount<M> > 3) return ColumnField<3>(m);
            else break;
        default: break;
    }
    ColumnDetail::ThrowColumnIndex(index, ColumnCount<M>);
}

}  // namespace Vestrel::Mathematics
