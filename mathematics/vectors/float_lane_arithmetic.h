// The lane-wise +, - and * of the float vectors: through the four-lane
// kernels (four_lane_kernels.h) for the vector types where that is faster
// than one scalar operator per lane, else the scalar operator mapped over the
// lanes. Either way every lane is the scalar operator's bits.
#pragma once

#include <functional>
#include <utility>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/four_lane_kernels.h"
#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics::FloatLaneArithmetic {

using FourLaneKernels::LaneBits;

// Float4 only. Float3 and Float2 would have to be widened to four lanes and
// narrowed back around the kernel, and that costs more than it saves: their
// + is about twice as slow that way as lane by lane, their * more so.
template <class V>
inline constexpr bool UsesFourLanes = FourLaneKernels::HasLanePath && LaneCount<V> == 4;

template <class V>
constexpr LaneBits ToLaneBits(const V& v) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return LaneBits{Lane<I>(v).RawValue()...};
    }(std::make_integer_sequence<int, 4>{});
}

template <class V>
constexpr V FromLaneBits(const LaneBits& bits) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return V{SoftFloat::FromRaw(bits[I])...};
    }(std::make_index_sequence<4>{});
}

template <class V, class Kernel, class ScalarOp>
constexpr V Apply(Kernel kernel, ScalarOp scalarOp, const V& lhs, const V& rhs) {
    if constexpr (UsesFourLanes<V>) return FromLaneBits<V>(kernel(ToLaneBits(lhs), ToLaneBits(rhs)));
    else return MapLanes(scalarOp, lhs, rhs);
}

template <class V>
constexpr V Add(const V& lhs, const V& rhs) {
    return Apply([](const LaneBits& a, const LaneBits& b) { return FourLaneKernels::Add(a, b); }, std::plus<>{}, lhs,
                 rhs);
}
template <class V>
constexpr V Subtract(const V& lhs, const V& rhs) {
    return Apply([](const LaneBits& a, const LaneBits& b) { return FourLaneKernels::Subtract(a, b); }, std::minus<>{},
                 lhs, rhs);
}
template <class V>
constexpr V Multiply(const V& lhs, const V& rhs) {
    return Apply([](const LaneBits& a, const LaneBits& b) { return FourLaneKernels::Multiply(a, b); },
                 std::multiplies<>{}, lhs, rhs);
}

}  // namespace Vestrel::Mathematics::FloatLaneArithmetic
