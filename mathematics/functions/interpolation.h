// Interpolation and sums of Math: Lerp, Unlerp, Remap, Mad, Smoothstep, Dot,
// SumComponents, Radians and Degrees over scalars and vectors. SoftFloat
// arithmetic truncates, so it is not associative: each function evaluates
// exactly the expression tree written, with the operands on the sides shown.
// Never regroup these, and never sum through a helper with another grouping.
#pragma once

#include <cstdint>

#include "mathematics/functions/constants.h"
#include "mathematics/functions/lane_families.h"
#include "mathematics/functions/selection.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Math {

// x + (s * (y - x)): s is the left operand of the product.
inline SoftFloat Lerp(SoftFloat x, SoftFloat y, SoftFloat s) { return x + (s * (y - x)); }

// (x - a) / (b - a); a == b gives an infinity or the canonical NaN.
inline SoftFloat Unlerp(SoftFloat a, SoftFloat b, SoftFloat x) { return (x - a) / (b - a); }

// c + (Unlerp(a, b, x) * (d - c)): the unlerped value is the left operand.
inline SoftFloat Remap(SoftFloat a, SoftFloat b, SoftFloat c, SoftFloat d, SoftFloat x) {
    return c + (Unlerp(a, b, x) * (d - c));
}

// ---- Mad: a * b + c. Integers wrap modulo 2^width (computed unsigned).

constexpr std::int32_t Mad(std::int32_t a, std::int32_t b, std::int32_t c) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b) +
                                     static_cast<std::uint32_t>(c));
}
constexpr std::uint32_t Mad(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return a * b + c; }
constexpr std::int64_t Mad(std::int64_t a, std::int64_t b, std::int64_t c) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b) +
                                     static_cast<std::uint64_t>(c));
}
constexpr std::uint64_t Mad(std::uint64_t a, std::uint64_t b, std::uint64_t c) { return a * b + c; }

// The processor's single-precision multiply, rounded to nearest, then its
// addition, rounded again: two roundings, never a fused multiply-add. It is
// compiled out of line so no caller's contraction settings can fuse it.
float Mad(float a, float b, float c);

// Saturate((x - a) / (b - a)) = t, then (t * t) * (3 - (2 * t)).
inline SoftFloat Smoothstep(SoftFloat a, SoftFloat b, SoftFloat x) {
    const SoftFloat two = SoftFloat::FromRaw(0x40000000u);
    const SoftFloat three = SoftFloat::FromRaw(0x40400000u);
    const SoftFloat t = Saturate((x - a) / (b - a));
    return (t * t) * (three - (two * t));
}

// ---- Dot of scalars: the product; integers wrap.
inline SoftFloat Dot(SoftFloat x, SoftFloat y) { return x * y; }
constexpr std::int32_t Dot(std::int32_t x, std::int32_t y) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(y));
}
constexpr std::uint32_t Dot(std::uint32_t x, std::uint32_t y) { return x * y; }

// x * factor, x on the left.
inline SoftFloat Radians(SoftFloat x) { return x * SoftFloat::FromRaw(Deg2Rad); }
inline SoftFloat Degrees(SoftFloat x) { return x * SoftFloat::FromRaw(Rad2Deg); }

// ---- Vector forms: the scalar tree on every lane, x first; a SoftFloat
// argument takes part in every lane.

template <FloatVector V> inline V Lerp(V x, V y, SoftFloat s) {
    return MapLanes([](SoftFloat xi, SoftFloat yi, SoftFloat si) { return Lerp(xi, yi, si); }, x, y, s);
}
template <FloatVector V> inline V Lerp(V x, V y, V s) {
    return MapLanes([](SoftFloat xi, SoftFloat yi, SoftFloat si) { return Lerp(xi, yi, si); }, x, y, s);
}
template <FloatVector V> inline V Unlerp(V a, V b, V x) {
    return MapLanes([](SoftFloat ai, SoftFloat bi, SoftFloat xi) { return Unlerp(ai, bi, xi); }, a, b, x);
}
template <FloatVector V> inline V Remap(V a, V b, V c, V d, V x) {
    return MapLanes([](SoftFloat ai, SoftFloat bi, SoftFloat ci, SoftFloat di, SoftFloat xi) {
        return Remap(ai, bi, ci, di, xi);
    }, a, b, c, d, x);
}
template <FloatVector V> inline V Smoothstep(V a, V b, V x) {
    return MapLanes([](SoftFloat ai, SoftFloat bi, SoftFloat xi) { return Smoothstep(ai, bi, xi); }, a, b, x);
}
template <FloatVector V> inline V Radians(V x) { return MapLanes([](SoftFloat a) { return Radians(a); }, x); }
template <FloatVector V> inline V Degrees(V x) { return MapLanes([](SoftFloat a) { return Degrees(a); }, x); }

// Float lanes: (a * b) + c, two truncating SoftFloat operations (there is no
// SoftFloat scalar Mad). Integer lanes wrap.
template <FloatVector V> inline V Mad(V a, V b, V c) {
    return MapLanes([](SoftFloat ai, SoftFloat bi, SoftFloat ci) { return (ai * bi) + ci; }, a, b, c);
}
template <IntegerVector V>
inline V Mad(V a, V b, V c) {
    return MapLanes([](auto ai, auto bi, auto ci) { return Mad(ai, bi, ci); }, a, b, c);
}

namespace SumDetail {
inline SoftFloat Add(SoftFloat a, SoftFloat b) { return a + b; }
constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::uint32_t Add(std::uint32_t a, std::uint32_t b) { return a + b; }
}  // namespace SumDetail

// The lane products in lane order, x's lane on the left of each, summed
// strictly left to right: (((x.x*y.x + x.y*y.y) + x.z*y.z) + x.w*y.w).
template <NumericVector V>
inline LaneType<V> Dot(V x, V y) {
    using SumDetail::Add;
    LaneType<V> sum = Add(Dot(Lane<0>(x), Lane<0>(y)), Dot(Lane<1>(x), Lane<1>(y)));
    if constexpr (LaneCount<V> >= 3) sum = Add(sum, Dot(Lane<2>(x), Lane<2>(y)));
    if constexpr (LaneCount<V> == 4) sum = Add(sum, Dot(Lane<3>(x), Lane<3>(y)));
    return sum;
}

// Two lanes: x + y; three: (x + y) + z; four: the pairs first, (x + y) + (z + w),
// which is not the left-to-right order of Dot.
template <NumericVector V>
inline LaneType<V> SumComponents(V x) {
    using SumDetail::Add;
    if constexpr (LaneCount<V> == 2) return Add(Lane<0>(x), Lane<1>(x));
    else if constexpr (LaneCount<V> == 3) return Add(Add(Lane<0>(x), Lane<1>(x)), Lane<2>(x));
    else return Add(Add(Lane<0>(x), Lane<1>(x)), Add(Lane<2>(x), Lane<3>(x)));
}

}  // namespace Vestrel::Mathematics::Math
