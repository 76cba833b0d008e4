// What the eighteen Int and UInt matrix types share, written once:
// IntegerMatrixBase<M> gives M its constructors from one value and from the
// other families (each type inherits them with `using`), the static `zero`,
// and the element-wise operators as hidden friends over MapColumns of the
// column vectors' own operators. The element rules are therefore the
// vectors': + - * ++ -- and unary - wrap modulo 2^32, a zero divisor gives quotient 0 and remainder
// the dividend, -2^31 / -1 gives -2^31 with remainder 0, shift counts are
// taken modulo 32 (>> arithmetic for Int, logical for UInt), and the
// comparisons give the Bool matrix of the same shape holding 1 or 0. The
// matrix operands are passed by const reference: no operator changes them,
// and each element is then read where it is used rather than the whole
// matrix being copied first (a measurable cost beside sixteen divisions).
//
// Only the element type converts implicitly (Int2x2 m = 5;). bool, the Bool
// matrix, the other sign's scalar and matrix, SoftFloat and the float matrix
// convert explicitly; float and double do not convert at all.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_conversions.h"
#include "mathematics/matrices/matrix_members.h"
#include "mathematics/matrices/matrix_storage.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/integer_vector_operators.h"
#include "mathematics/vectors/lane_conversions.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

// The trait values an integer matrix type states: where its hash windows
// start, its transpose, and whether one SoftFloat fills it through the int
// rule's bits rather than the saturating rule (UInt2x2 and UInt2x4 only).
template <class M, int Start, class TransposedMatrix, bool IntBitsFromOneSoftFloat = false>
struct IntegerMatrixTraits {
    static constexpr int HashStart = Start;
    using Transposed = TransposedMatrix;
    static constexpr bool OneSoftFloatTakesIntBits = IntBitsFromOneSoftFloat;
    using OtherSign = std::conditional_t<IntMatrix<M>, std::uint32_t, std::int32_t>;
    // The single arguments of the Math constructor functions, beside the
    // columns and the elements: constructors 3 to 9.
    using ConstructorSources = TypeList<ElementType<M>, bool, SameShape<bool, M>, OtherSign, SameShape<OtherSign, M>,
                                        SoftFloat, SameShape<SoftFloat, M>>;
};

// The element a SoftFloat becomes in every element of an integer matrix of
// M's kind: SoftFloat's own conversion to int for the Int types, the
// saturating rule for the UInt types, except where M's traits ask for the
// int rule's 32 bits (UInt2x2 and UInt2x4 built from one SoftFloat; from a
// float matrix they saturate like the rest).
template <Matrix M>
constexpr ElementType<M> ElementFromOneSoftFloat(SoftFloat v) {
    if constexpr (MatrixTraits<M>::OneSoftFloatTakesIntBits) {
        return static_cast<ElementType<M>>(ConvertLane<std::int32_t>(v));
    } else {
        return ConvertLane<ElementType<M>>(v);
    }
}

template <class M>
class IntegerMatrixBase : public MatrixStorage<M>, public MatrixMembers<M> {
    using Storage = MatrixStorage<M>;
    using Column = ColumnType<M>;
    using S = ElementType<M>;
    using OtherSign = typename MatrixTraits<M>::OtherSign;
    using BoolMatrixType = SameShape<bool, M>;
    using OtherSignMatrix = SameShape<OtherSign, M>;
    using FloatMatrixType = SameShape<SoftFloat, M>;

    // Every element the same.
    static constexpr Storage Filled(S v) {
        return StorageOfColumns<M>([v](auto) { return Column(v); });
    }
    // Element by element from a matrix of the same shape.
    template <Matrix Source>
    static constexpr Storage Converted(const Source& v) {
        return StorageOfColumns<M>([&v](auto j) { return ConvertColumn<Column>(ColumnField<j>(v)); });
    }

    static constexpr auto ShiftLeft = [](auto column, int n) { return column << n; };
    static constexpr auto ShiftRight = [](auto column, int n) { return column >> n; };

public:
    // Every element 0.
    static const M zero;

    using Storage::Storage;
    constexpr IntegerMatrixBase() = default;

    // Every element v. A template so that it takes exactly the element type:
    // a bool or the other sign's scalar reaches only its explicit
    // constructor below, rather than converting to S first.
    template <std::same_as<S> Element>
    constexpr IntegerMatrixBase(Element v) : Storage(Filled(v)) {}
    // Every element 1 or 0.
    explicit constexpr IntegerMatrixBase(bool v) : Storage(Filled(ConvertLane<S>(v))) {}
    // 1 where the Bool element's bit 0 is set, else 0.
    explicit constexpr IntegerMatrixBase(const BoolMatrixType& v) : Storage(Converted(v)) {}
    // The 32 bits of v in every element.
    explicit constexpr IntegerMatrixBase(OtherSign v) : Storage(Filled(ConvertLane<S>(v))) {}
    // Each element the 32 bits of the same element of v.
    explicit constexpr IntegerMatrixBase(const OtherSignMatrix& v) : Storage(Converted(v)) {}
    // Every element converted from v (ElementFromOneSoftFloat).
    explicit constexpr IntegerMatrixBase(SoftFloat v) : Storage(Filled(ElementFromOneSoftFloat<M>(v))) {}
    // Each element converted from the same element of v: SoftFloat's int
    // rule for Int, the saturating rule for every UInt type.
    explicit constexpr IntegerMatrixBase(const FloatMatrixType& v) : Storage(Converted(v)) {}
    IntegerMatrixBase(float) = delete;
    IntegerMatrixBase(double) = delete;

    friend constexpr M operator*(const M& lhs, const M& rhs) { return MapColumns(std::multiplies<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator*(const M& lhs, T rhs) { return MapColumns(std::multiplies<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator*(T lhs, const M& rhs) { return MapColumns(std::multiplies<>{}, S(lhs), rhs); }
    friend constexpr M operator+(const M& lhs, const M& rhs) { return MapColumns(std::plus<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator+(const M& lhs, T rhs) { return MapColumns(std::plus<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator+(T lhs, const M& rhs) { return MapColumns(std::plus<>{}, S(lhs), rhs); }
    friend constexpr M operator-(const M& lhs, const M& rhs) { return MapColumns(std::minus<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator-(const M& lhs, T rhs) { return MapColumns(std::minus<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator-(T lhs, const M& rhs) { return MapColumns(std::minus<>{}, S(lhs), rhs); }
    friend constexpr M operator/(const M& lhs, const M& rhs) { return MapColumns(std::divides<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator/(const M& lhs, T rhs) { return MapColumns(std::divides<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator/(T lhs, const M& rhs) { return MapColumns(std::divides<>{}, S(lhs), rhs); }
    friend constexpr M operator%(const M& lhs, const M& rhs) { return MapColumns(std::modulus<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator%(const M& lhs, T rhs) { return MapColumns(std::modulus<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator%(T lhs, const M& rhs) { return MapColumns(std::modulus<>{}, S(lhs), rhs); }

    friend constexpr M& operator++(M& val) { return val = val + S{1}; }
    friend constexpr M& operator--(M& val) { return val = val - S{1}; }
    friend constexpr M operator++(M& val, int) {
        const M before = val;
        ++val;
        return before;
    }
    friend constexpr M operator--(M& val, int) {
        const M before = val;
        --val;
        return before;
    }

    friend constexpr BoolMatrixType operator<(const M& lhs, const M& rhs) { return MapColumns(std::less<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator<(const M& lhs, T rhs) { return MapColumns(std::less<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator<(T lhs, const M& rhs) { return MapColumns(std::less<>{}, S(lhs), rhs); }
    friend constexpr BoolMatrixType operator<=(const M& lhs, const M& rhs) { return MapColumns(std::less_equal<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator<=(const M& lhs, T rhs) { return MapColumns(std::less_equal<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator<=(T lhs, const M& rhs) { return MapColumns(std::less_equal<>{}, S(lhs), rhs); }
    friend constexpr BoolMatrixType operator>(const M& lhs, const M& rhs) { return MapColumns(std::greater<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator>(const M& lhs, T rhs) { return MapColumns(std::greater<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator>(T lhs, const M& rhs) { return MapColumns(std::greater<>{}, S(lhs), rhs); }
    friend constexpr BoolMatrixType operator>=(const M& lhs, const M& rhs) { return MapColumns(std::greater_equal<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator>=(const M& lhs, T rhs) { return MapColumns(std::greater_equal<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator>=(T lhs, const M& rhs) { return MapColumns(std::greater_equal<>{}, S(lhs), rhs); }

    friend constexpr M operator-(const M& val) { return MapColumns(std::negate<>{}, val); }
    friend constexpr M operator+(const M& val) { return val; }

    friend constexpr M operator<<(const M& x, int n) { return MapColumns(ShiftLeft, x, n); }
    friend constexpr M operator>>(const M& x, int n) { return MapColumns(ShiftRight, x, n); }

    friend constexpr BoolMatrixType operator==(const M& lhs, const M& rhs) { return MapColumns(std::equal_to<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator==(const M& lhs, T rhs) { return MapColumns(std::equal_to<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator==(T lhs, const M& rhs) { return MapColumns(std::equal_to<>{}, S(lhs), rhs); }
    friend constexpr BoolMatrixType operator!=(const M& lhs, const M& rhs) { return MapColumns(std::not_equal_to<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator!=(const M& lhs, T rhs) { return MapColumns(std::not_equal_to<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr BoolMatrixType operator!=(T lhs, const M& rhs) { return MapColumns(std::not_equal_to<>{}, S(lhs), rhs); }

    friend constexpr M operator~(const M& val) { return MapColumns(std::bit_not<>{}, val); }

    friend constexpr M operator&(const M& lhs, const M& rhs) { return MapColumns(std::bit_and<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator&(const M& lhs, T rhs) { return MapColumns(std::bit_and<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator&(T lhs, const M& rhs) { return MapColumns(std::bit_and<>{}, S(lhs), rhs); }
    friend constexpr M operator|(const M& lhs, const M& rhs) { return MapColumns(std::bit_or<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator|(const M& lhs, T rhs) { return MapColumns(std::bit_or<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator|(T lhs, const M& rhs) { return MapColumns(std::bit_or<>{}, S(lhs), rhs); }
    friend constexpr M operator^(const M& lhs, const M& rhs) { return MapColumns(std::bit_xor<>{}, lhs, rhs); }
    template <IntegerScalar T> friend constexpr M operator^(const M& lhs, T rhs) { return MapColumns(std::bit_xor<>{}, lhs, S(rhs)); }
    template <IntegerScalar T> friend constexpr M operator^(T lhs, const M& rhs) { return MapColumns(std::bit_xor<>{}, S(lhs), rhs); }

    // a op= b is a = a op b, for any b the operator takes.
    template <class R> friend constexpr M& operator+=(M& lhs, const R& rhs) { return lhs = lhs + rhs; }
    template <class R> friend constexpr M& operator-=(M& lhs, const R& rhs) { return lhs = lhs - rhs; }
    template <class R> friend constexpr M& operator*=(M& lhs, const R& rhs) { return lhs = lhs * rhs; }
    template <class R> friend constexpr M& operator/=(M& lhs, const R& rhs) { return lhs = lhs / rhs; }
    template <class R> friend constexpr M& operator%=(M& lhs, const R& rhs) { return lhs = lhs % rhs; }
    template <class R> friend constexpr M& operator&=(M& lhs, const R& rhs) { return lhs = lhs & rhs; }
    template <class R> friend constexpr M& operator|=(M& lhs, const R& rhs) { return lhs = lhs | rhs; }
    template <class R> friend constexpr M& operator^=(M& lhs, const R& rhs) { return lhs = lhs ^ rhs; }
    friend constexpr M& operator<<=(M& x, int n) { return x = x << n; }
    friend constexpr M& operator>>=(M& x, int n) { return x = x >> n; }
};

template <class M>
inline constexpr M IntegerMatrixBase<M>::zero{};

}  // namespace Vestrel::Mathematics
