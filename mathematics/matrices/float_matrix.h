// What the nine SoftFloat matrix types share, written once: FloatMatrixBase<M>
// gives M its constructors and conversions, `zero` and every element-wise
// operator; each type's own header says only what differs, in its
// MatrixTraits line (text pattern, hash start, transpose, whether the integer
// sources convert implicitly).
//
// Constructors, beside the storage's (columns; elements row by row):
//   M(SoftFloat v)     implicit, every element v
//   M(bool v)          explicit, 1.0 or +0
//   M(BoolRxC v)       explicit, element by element, bit 0 of each byte
//   M(int v), M(IntRxC v), M(uint v), M(UIntRxC v)
//                      SoftFloat's int rule per element (a uint through the
//                      int rule of the same bits, so 0xFFFFFFFF is -1.0);
//                      implicit unless the trait says otherwise
// The scalar constructors accept exactly their own type, so a bool reaches
// only the explicit bool constructor (Float2X2 m = true; does not compile),
// and float and double are refused: M * 0.5 does not compile, M * 2 does.
//
// Operators, each as matrix-matrix, matrix-scalar and scalar-matrix: every
// column is the Float vector operator of the same name on that column (and
// the scalar), so every element is the SoftFloat operation on that element:
// * is element-wise, - is a + (-b), % is Fmod, comparisons give the Bool
// matrix of the same shape, unary - flips bit 31 of every element.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_conversions.h"
#include "mathematics/matrices/matrix_members.h"
#include "mathematics/matrices/matrix_storage.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/float_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"

namespace Vestrel::Mathematics {

// The trait values a float matrix type states: where its hash windows start,
// its transpose (void for none) and whether int, uint and the Int and UInt
// matrices convert into it implicitly. Without the implicit conversions the
// type also has no Math constructor function from its UInt matrix.
template <class M, int Start, class TransposedMatrix, bool ImplicitFromIntegers = true>
struct FloatMatrixTraits {
    static constexpr int HashStart = Start;
    using Transposed = TransposedMatrix;
    static constexpr bool ImplicitFromIntegerSources = ImplicitFromIntegers;
    // The single arguments of the Math constructor functions, beside the
    // columns and the elements.
    using ConstructorSources = std::conditional_t<
        ImplicitFromIntegers,
        TypeList<SoftFloat, bool, SameShape<bool, M>, std::int32_t, SameShape<std::int32_t, M>, std::uint32_t,
                 SameShape<std::uint32_t, M>>,
        TypeList<SoftFloat, bool, SameShape<bool, M>, std::int32_t, SameShape<std::int32_t, M>, std::uint32_t>>;
};

template <class M>
class FloatMatrixBase : public MatrixStorage<M>, public MatrixMembers<M> {
    using Storage = MatrixStorage<M>;
    using Column = ColumnType<M>;
    using Mask = SameShape<bool, M>;
    static constexpr bool Implicit = MatrixTraits<M>::ImplicitFromIntegerSources;

    // Every element the same.
    static constexpr Storage Filled(SoftFloat v) {
        return StorageOfColumns<M>([v](auto) { return Column(v); });
    }
    // Element by element from a matrix of the same shape.
    template <class S>
    static constexpr Storage Converted(const S& v) {
        return StorageOfColumns<M>([&v](auto j) { return ConvertColumn<Column>(ColumnField<j>(v)); });
    }

public:
    using Storage::Storage;

    // Every element +0 (raw 0x00000000).
    static const M zero;

    constexpr FloatMatrixBase() = default;
    template <std::same_as<SoftFloat> T>
    constexpr FloatMatrixBase(T v) : Storage(Filled(v)) {}
    explicit constexpr FloatMatrixBase(bool v) : Storage(Filled(ConvertLane<SoftFloat>(v))) {}
    template <std::same_as<Mask> S>
    explicit constexpr FloatMatrixBase(const S& v) : Storage(Converted(v)) {}
    template <std::same_as<std::int32_t> T>
    explicit(!Implicit) constexpr FloatMatrixBase(T v) : Storage(Filled(ConvertLane<SoftFloat>(v))) {}
    template <std::same_as<SameShape<std::int32_t, M>> S>
    explicit(!Implicit) constexpr FloatMatrixBase(const S& v) : Storage(Converted(v)) {}
    template <std::same_as<std::uint32_t> T>
    explicit(!Implicit) constexpr FloatMatrixBase(T v) : Storage(Filled(ConvertLane<SoftFloat>(v))) {}
    template <std::same_as<SameShape<std::uint32_t, M>> S>
    explicit(!Implicit) constexpr FloatMatrixBase(const S& v) : Storage(Converted(v)) {}
    FloatMatrixBase(float) = delete;
    FloatMatrixBase(double) = delete;

    friend M operator*(M lhs, M rhs) { return MapColumns(std::multiplies<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator*(M lhs, T rhs) { return MapColumns(std::multiplies<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator*(T lhs, M rhs) { return MapColumns(std::multiplies<>{}, lhs, rhs); }
    friend M operator+(M lhs, M rhs) { return MapColumns(std::plus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator+(M lhs, T rhs) { return MapColumns(std::plus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator+(T lhs, M rhs) { return MapColumns(std::plus<>{}, lhs, rhs); }
    friend M operator-(M lhs, M rhs) { return MapColumns(std::minus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator-(M lhs, T rhs) { return MapColumns(std::minus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator-(T lhs, M rhs) { return MapColumns(std::minus<>{}, lhs, rhs); }
    friend M operator/(M lhs, M rhs) { return MapColumns(std::divides<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator/(M lhs, T rhs) { return MapColumns(std::divides<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator/(T lhs, M rhs) { return MapColumns(std::divides<>{}, lhs, rhs); }
    friend M operator%(M lhs, M rhs) { return MapColumns(std::modulus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator%(M lhs, T rhs) { return MapColumns(std::modulus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend M operator%(T lhs, M rhs) { return MapColumns(std::modulus<>{}, lhs, rhs); }

    friend constexpr Mask operator<(M lhs, M rhs) { return MapColumns(std::less<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<(M lhs, T rhs) { return MapColumns(std::less<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<(T lhs, M rhs) { return MapColumns(std::less<>{}, lhs, rhs); }
    friend constexpr Mask operator<=(M lhs, M rhs) { return MapColumns(std::less_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<=(M lhs, T rhs) { return MapColumns(std::less_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<=(T lhs, M rhs) { return MapColumns(std::less_equal<>{}, lhs, rhs); }
    friend constexpr Mask operator>(M lhs, M rhs) { return MapColumns(std::greater<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>(M lhs, T rhs) { return MapColumns(std::greater<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>(T lhs, M rhs) { return MapColumns(std::greater<>{}, lhs, rhs); }
    friend constexpr Mask operator>=(M lhs, M rhs) { return MapColumns(std::greater_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>=(M lhs, T rhs) { return MapColumns(std::greater_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>=(T lhs, M rhs) { return MapColumns(std::greater_equal<>{}, lhs, rhs); }

    friend constexpr M operator-(M val) { return MapColumns(std::negate<>{}, val); }

    friend constexpr Mask operator==(M lhs, M rhs) { return MapColumns(std::equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator==(M lhs, T rhs) { return MapColumns(std::equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator==(T lhs, M rhs) { return MapColumns(std::equal_to<>{}, lhs, rhs); }
    friend constexpr Mask operator!=(M lhs, M rhs) { return MapColumns(std::not_equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator!=(M lhs, T rhs) { return MapColumns(std::not_equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator!=(T lhs, M rhs) { return MapColumns(std::not_equal_to<>{}, lhs, rhs); }

    // a op= b is a = a op b, for any b the operator takes.
    template <class R> friend M& operator+=(M& lhs, const R& rhs) { return lhs = lhs + rhs; }
    template <class R> friend M& operator-=(M& lhs, const R& rhs) { return lhs = lhs - rhs; }
    template <class R> friend M& operator*=(M& lhs, const R& rhs) { return lhs = lhs * rhs; }
    template <class R> friend M& operator/=(M& lhs, const R& rhs) { return lhs = lhs / rhs; }
    template <class R> friend M& operator%=(M& lhs, const R& rhs) { return lhs = lhs % rhs; }
};

template <class M>
inline constexpr M FloatMatrixBase<M>::zero{};

}  // namespace Vestrel::Mathematics
