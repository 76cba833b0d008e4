// The operators of Float2, Float3 and Float4, written once: each lane is the
// SoftFloat operation of the same name, with vector-vector, vector-scalar and
// scalar-vector forms (a scalar operand stands in every lane). +, - and * go
// through float_lane_arithmetic.h. - is the left lane plus the right lane with
// its sign flipped, % is SoftFloatMath::Fmod, comparisons are NaN-aware and give a
// Bool vector, and unary - flips bit 31 of every lane, NaNs included.
#pragma once

#include <concepts>
#include <functional>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/float_lane_arithmetic.h"
#include "mathematics/vectors/lanes.h"
#include "mathematics/vectors/vector_members.h"

namespace Vestrel::Mathematics {

// The scalar operand of the vector-scalar and scalar-vector forms: a
// SoftFloat, and nothing that converts to one. SoftFloat's deleted
// constructors (from uint, from double) would otherwise take part in
// overload resolution and make v + 1 ambiguous, where it means v + V(1).
template <class T>
concept SoftFloatScalar = std::same_as<T, SoftFloat>;

template <class V>
class FloatVectorOperators : public VectorMembers<V> {
    using Mask = VectorOf<bool, LaneCount<V>>;

public:
    // Every lane +0 (raw 0x00000000).
    static const V zero;

    friend constexpr V operator+(V lhs, V rhs) { return FloatLaneArithmetic::Add(lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr V operator+(V lhs, T rhs) { return FloatLaneArithmetic::Add(lhs, V(rhs)); }
    template <SoftFloatScalar T> friend constexpr V operator+(T lhs, V rhs) { return FloatLaneArithmetic::Add(V(lhs), rhs); }
    friend constexpr V operator-(V lhs, V rhs) { return FloatLaneArithmetic::Subtract(lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr V operator-(V lhs, T rhs) { return FloatLaneArithmetic::Subtract(lhs, V(rhs)); }
    template <SoftFloatScalar T> friend constexpr V operator-(T lhs, V rhs) { return FloatLaneArithmetic::Subtract(V(lhs), rhs); }
    friend constexpr V operator*(V lhs, V rhs) { return FloatLaneArithmetic::Multiply(lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr V operator*(V lhs, T rhs) { return FloatLaneArithmetic::Multiply(lhs, V(rhs)); }
    template <SoftFloatScalar T> friend constexpr V operator*(T lhs, V rhs) { return FloatLaneArithmetic::Multiply(V(lhs), rhs); }
    friend V operator/(V lhs, V rhs) { return MapLanes(std::divides<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend V operator/(V lhs, T rhs) { return MapLanes(std::divides<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend V operator/(T lhs, V rhs) { return MapLanes(std::divides<>{}, lhs, rhs); }
    friend V operator%(V lhs, V rhs) { return MapLanes(std::modulus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend V operator%(V lhs, T rhs) { return MapLanes(std::modulus<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend V operator%(T lhs, V rhs) { return MapLanes(std::modulus<>{}, lhs, rhs); }

    friend constexpr V operator-(V val) { return MapLanes(std::negate<>{}, val); }

    friend constexpr Mask operator<(V lhs, V rhs) { return MapLanes(std::less<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<(V lhs, T rhs) { return MapLanes(std::less<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<(T lhs, V rhs) { return MapLanes(std::less<>{}, lhs, rhs); }
    friend constexpr Mask operator<=(V lhs, V rhs) { return MapLanes(std::less_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<=(V lhs, T rhs) { return MapLanes(std::less_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator<=(T lhs, V rhs) { return MapLanes(std::less_equal<>{}, lhs, rhs); }
    friend constexpr Mask operator>(V lhs, V rhs) { return MapLanes(std::greater<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>(V lhs, T rhs) { return MapLanes(std::greater<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>(T lhs, V rhs) { return MapLanes(std::greater<>{}, lhs, rhs); }
    friend constexpr Mask operator>=(V lhs, V rhs) { return MapLanes(std::greater_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>=(V lhs, T rhs) { return MapLanes(std::greater_equal<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator>=(T lhs, V rhs) { return MapLanes(std::greater_equal<>{}, lhs, rhs); }
    friend constexpr Mask operator==(V lhs, V rhs) { return MapLanes(std::equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator==(V lhs, T rhs) { return MapLanes(std::equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator==(T lhs, V rhs) { return MapLanes(std::equal_to<>{}, lhs, rhs); }
    friend constexpr Mask operator!=(V lhs, V rhs) { return MapLanes(std::not_equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator!=(V lhs, T rhs) { return MapLanes(std::not_equal_to<>{}, lhs, rhs); }
    template <SoftFloatScalar T> friend constexpr Mask operator!=(T lhs, V rhs) { return MapLanes(std::not_equal_to<>{}, lhs, rhs); }

    // a op= b is a = a op b, for any b the operator takes.
    template <class R> friend V& operator+=(V& lhs, const R& rhs) { return lhs = lhs + rhs; }
    template <class R> friend V& operator-=(V& lhs, const R& rhs) { return lhs = lhs - rhs; }
    template <class R> friend V& operator*=(V& lhs, const R& rhs) { return lhs = lhs * rhs; }
    template <class R> friend V& operator/=(V& lhs, const R& rhs) { return lhs = lhs / rhs; }
    template <class R> friend V& operator%=(V& lhs, const R& rhs) { return lhs = lhs % rhs; }
};

template <class V>
inline constexpr V FloatVectorOperators<V>::zero{};

}  // namespace Vestrel::Mathematics
