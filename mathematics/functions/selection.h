// Selection and clamping functions of Math: Min, Max, Clamp, Saturate, Abs,
// Select and Step over the integer scalars, SoftFloat and, lane by lane, the
// vectors; Any, All, MinComponent and MaxComponent over vectors. No SoftFloat
// arithmetic happens here: every result is one operand's unchanged bits (Abs
// alone clears a sign bit) or one of the constants +0 and 1.
#pragma once

#include <cstdint>

#include "mathematics/functions/lane_families.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Math {

// ---- Integers: x when x < y (Min) or y < x (Max), else y.

constexpr std::int32_t Min(std::int32_t x, std::int32_t y) { return x < y ? x : y; }
constexpr std::uint32_t Min(std::uint32_t x, std::uint32_t y) { return x < y ? x : y; }
constexpr std::int64_t Min(std::int64_t x, std::int64_t y) { return x < y ? x : y; }
constexpr std::uint64_t Min(std::uint64_t x, std::uint64_t y) { return x < y ? x : y; }
constexpr std::int32_t Max(std::int32_t x, std::int32_t y) { return y < x ? x : y; }
constexpr std::uint32_t Max(std::uint32_t x, std::uint32_t y) { return y < x ? x : y; }
constexpr std::int64_t Max(std::int64_t x, std::int64_t y) { return y < x ? x : y; }
constexpr std::uint64_t Max(std::uint64_t x, std::uint64_t y) { return y < x ? x : y; }

// ---- SoftFloat: a NaN operand is ignored ("y is NaN: x" is tested first,
// then "x is NaN: y"), so two NaNs give x; equal operands (+0 and -0 too)
// give y. This is the opposite of SoftFloat::Min/Max, which return the NaN.

inline SoftFloat Min(SoftFloat x, SoftFloat y) {
    if (y.IsNaN()) {
        return x;
    }
    if (x.IsNaN()) {
        return y;
    }
    return x < y ? x : y;
}
inline SoftFloat Max(SoftFloat x, SoftFloat y) {
    if (y.IsNaN()) {
        return x;
    }
    if (x.IsNaN()) {
        return y;
    }
    return x > y ? x : y;
}

// ---- Clamp is Max(a, Min(b, x)): when a > b the result is a.

constexpr std::int32_t Clamp(std::int32_t x, std::int32_t a, std::int32_t b) { return Max(a, Min(b, x)); }
constexpr std::uint32_t Clamp(std::uint32_t x, std::uint32_t a, std::uint32_t b) { return Max(a, Min(b, x)); }
constexpr std::int64_t Clamp(std::int64_t x, std::int64_t a, std::int64_t b) { return Max(a, Min(b, x)); }
constexpr std::uint64_t Clamp(std::uint64_t x, std::uint64_t a, std::uint64_t b) { return Max(a, Min(b, x)); }
inline SoftFloat Clamp(SoftFloat x, SoftFloat a, SoftFloat b) { return Max(a, Min(b, x)); }

// Clamp(x, +0, 1): a NaN gives 1, -0 stays -0.
inline SoftFloat Saturate(SoftFloat x) { return Clamp(x, SoftFloat::Zero(), SoftFloat::One()); }

// ---- Abs: -x when -x > x, else x, negating in wrapping arithmetic, so the
// most negative value comes back unchanged.

constexpr std::int32_t Abs(std::int32_t x) {
    const auto negated = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(x));
    return negated > x ? negated : x;
}
constexpr std::int64_t Abs(std::int64_t x) {
    const auto negated = static_cast<std::int64_t>(0ull - static_cast<std::uint64_t>(x));
    return negated > x ? negated : x;
}
// Sign bit cleared; a NaN is returned unchanged.
inline SoftFloat Abs(SoftFloat x) { return SoftFloat::Abs(x); }

// ---- Select(a, b, c): b when c is true, else a, bits unchanged.

constexpr std::int32_t Select(std::int32_t a, std::int32_t b, bool c) { return c ? b : a; }
constexpr std::uint32_t Select(std::uint32_t a, std::uint32_t b, bool c) { return c ? b : a; }
constexpr std::int64_t Select(std::int64_t a, std::int64_t b, bool c) { return c ? b : a; }
constexpr std::uint64_t Select(std::uint64_t a, std::uint64_t b, bool c) { return c ? b : a; }
constexpr SoftFloat Select(SoftFloat a, SoftFloat b, bool c) { return c ? b : a; }

// ---- Step(y, x): 1 when x >= y (the edge y comes first), else +0; a NaN on
// either side gives +0.
inline SoftFloat Step(SoftFloat y, SoftFloat x) { return x >= y ? SoftFloat::One() : SoftFloat::Zero(); }

// ---- Vector forms: the scalar rule of the lane type on every lane, x first.

template <NumericVector V> inline V Min(V x, V y) { return MapLanes([](auto a, auto b) { return Min(a, b); }, x, y); }
template <NumericVector V> inline V Max(V x, V y) { return MapLanes([](auto a, auto b) { return Max(a, b); }, x, y); }
template <NumericVector V> inline V Clamp(V x, V a, V b) {
    return MapLanes([](auto xi, auto ai, auto bi) { return Clamp(xi, ai, bi); }, x, a, b);
}
template <FloatVector V> inline V Saturate(V x) { return MapLanes([](SoftFloat a) { return Saturate(a); }, x); }
template <class V>
    requires FloatVector<V> || IntVector<V>
inline V Abs(V x) { return MapLanes([](auto a) { return Abs(a); }, x); }

// A bool chooses the whole vector; a Bool vector chooses lane by lane.
template <NumericVector V> inline V Select(V a, V b, bool c) { return c ? b : a; }
template <NumericVector V> inline V Select(V a, V b, VectorOf<bool, LaneCount<V>> c) {
    return MapLanes([](auto ai, auto bi, bool ci) { return Select(ai, bi, ci); }, a, b, c);
}

template <FloatVector V> inline V Step(V y, V x) { return MapLanes([](SoftFloat yi, SoftFloat xi) { return Step(yi, xi); }, y, x); }

// A lane is set when it is true, non-zero, or, for SoftFloat, not a zero of
// either sign (NaNs, infinities and subnormals are set).
namespace SelectionDetail {
constexpr bool IsSet(bool lane) { return lane; }
constexpr bool IsSet(std::int32_t lane) { return lane != 0; }
constexpr bool IsSet(std::uint32_t lane) { return lane != 0; }
constexpr bool IsSet(SoftFloat lane) { return (lane.RawValue() & 0x7FFFFFFFu) != 0; }
}  // namespace SelectionDetail

template <Vector V> constexpr bool Any(V x) { return AnyLane([](auto a) { return SelectionDetail::IsSet(a); }, x); }
template <Vector V> constexpr bool All(V x) { return AllLanes([](auto a) { return SelectionDetail::IsSet(a); }, x); }

// Two lanes: Min(x, y); three: Min(Min(x, y), z); four: the pairs (x, y) and
// (z, w) first, Min(Min(x, y), Min(z, w)). NaN lanes are passed over.
template <NumericVector V> inline LaneType<V> MinComponent(V x) {
    if constexpr (LaneCount<V> == 2) return Min(Lane<0>(x), Lane<1>(x));
    else if constexpr (LaneCount<V> == 3) return Min(Min(Lane<0>(x), Lane<1>(x)), Lane<2>(x));
    else return Min(Min(Lane<0>(x), Lane<1>(x)), Min(Lane<2>(x), Lane<3>(x)));
}
template <NumericVector V> inline LaneType<V> MaxComponent(V x) {
    if constexpr (LaneCount<V> == 2) return Max(Lane<0>(x), Lane<1>(x));
    else if constexpr (LaneCount<V> == 3) return Max(Max(Lane<0>(x), Lane<1>(x)), Lane<2>(x));
    else return Max(Max(Lane<0>(x), Lane<1>(x)), Max(Lane<2>(x), Lane<3>(x)));
}

}  // namespace Vestrel::Mathematics::Math
