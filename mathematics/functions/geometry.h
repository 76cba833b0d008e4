// Vector geometry of Math: lengths and distances (also of SoftFloat), and,
// over Float2/Float3/Float4, normalisation, the cross product, reflection,
// refraction, projection, face-forwarding, the unit direction vectors and the
// Float4 lane rearrangements. Truncating arithmetic is not associative, so each
// sum and product runs in exactly the order written; dot products go through
// Dot, summed from lane x upward. Comparisons are NaN-aware.
#pragma once

#include "mathematics/functions/classification.h"
#include "mathematics/functions/constants.h"
#include "mathematics/functions/interpolation.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Math {

// ---- SoftFloat lengths. Length is SoftFloat::Abs, so a NaN keeps its sign.

inline SoftFloat Length(SoftFloat x) { return SoftFloat::Abs(x); }
inline SoftFloat LengthSqr(SoftFloat x) { return x * x; }
// The difference is y - x, y on the left.
inline SoftFloat Distance(SoftFloat x, SoftFloat y) { return SoftFloat::Abs(y - x); }
inline SoftFloat DistanceSqr(SoftFloat x, SoftFloat y) {
    const SoftFloat difference = y - x;
    return difference * difference;
}

// ---- Vector lengths: Dot(x, x), and its rounded square root.

template <FloatVector V> inline SoftFloat LengthSqr(V x) { return Dot(x, x); }
template <FloatVector V> inline SoftFloat Length(V x) { return SoftFloatMath::Sqrt(Dot(x, x)); }
// Every lane difference y - x first, then its dot product with itself.
template <FloatVector V> inline SoftFloat DistanceSqr(V x, V y) {
    const V difference = y - x;
    return Dot(difference, difference);
}
template <FloatVector V> inline SoftFloat Distance(V x, V y) {
    const V difference = y - x;
    return SoftFloatMath::Sqrt(Dot(difference, difference));
}

// ---- Normalisation. r = 1 / Sqrt(Dot(x, x)).

// r * lane, with no guard: a zero vector gives NaN lanes (+inf * 0).
template <FloatVector V> inline V Normalize(V x) {
    const SoftFloat r = SoftFloat::One() / SoftFloatMath::Sqrt(Dot(x, x));
    return r * x;
}
// lane * r when Dot(x, x) > FloatMinNormal (strict), else defaultvalue: a
// squared length that is subnormal, zero, NaN or exactly FloatMinNormal gives
// defaultvalue; +inf passes and gives NaN or zero lanes.
template <FloatVector V> inline V NormalizeSafe(V x, V defaultvalue = V::zero) {
    const SoftFloat d = Dot(x, x);
    const SoftFloat r = SoftFloat::One() / SoftFloatMath::Sqrt(d);
    return d > FloatMinNormal() ? x * r : defaultvalue;
}

// ---- Products and directions.

inline Mathematics::Float3 Cross(Mathematics::Float3 x, Mathematics::Float3 y) {
    return Mathematics::Float3((x.y * y.z) - (x.z * y.y), (x.z * y.x) - (x.x * y.z), (x.x * y.y) - (x.y * y.x));
}

// Each lane i_k - ((2 * n_k) * Dot(i, n)), the constant 2 multiplied first.
template <FloatVector V> inline V Reflect(V i, V n) {
    const SoftFloat t = Dot(i, n);
    const SoftFloat two = SoftFloat::FromRaw(0x40000000u);
    return MapLanes([t, two](SoftFloat ik, SoftFloat nk) { return ik - ((two * nk) * t); }, i, n);
}

// k = 1 - ((eta * eta) * (1 - (ni * ni))) with ni = Dot(n, i); each lane is
// (eta * i_k) - (c * n_k) with c = (eta * ni) + Sqrt(k). A negative or NaN k
// (total internal reflection) gives the zero vector.
template <FloatVector V> inline V Refract(V i, V n, SoftFloat eta) {
    const SoftFloat one = SoftFloat::One();
    const SoftFloat ni = Dot(n, i);
    const SoftFloat k = one - ((eta * eta) * (one - (ni * ni)));
    const SoftFloat c = (eta * ni) + SoftFloatMath::Sqrt(k);
    const V r = MapLanes([eta, c](SoftFloat ik, SoftFloat nk) { return (eta * ik) - (c * nk); }, i, n);
    return k >= SoftFloat::Zero() ? r : V::zero;
}

// (Dot(a, b) / Dot(b, b)) * b_k on each lane: a zero b gives NaN lanes.
template <FloatVector V> inline V Project(V a, V b) {
    const SoftFloat t = Dot(a, b) / Dot(b, b);
    return t * b;
}
// The projection when every lane of it is finite, else defaultValue.
template <FloatVector V> inline V ProjectSafe(V a, V b, V defaultValue = V::zero) {
    const V r = Project(a, b);
    return AllLanes([](SoftFloat lane) { return IsFinite(lane); }, r) ? r : defaultValue;
}

// -n (every sign bit flipped) when Dot(ng, i) >= 0; n when it is negative or NaN.
template <FloatVector V> inline V FaceForward(V n, V i, V ng) { return Dot(ng, i) >= SoftFloat::Zero() ? -n : n; }

// Unit directions; the zeros are +0.
constexpr Mathematics::Float3 Up() { return {SoftFloat::Zero(), SoftFloat::One(), SoftFloat::Zero()}; }
constexpr Mathematics::Float3 Down() { return {SoftFloat::Zero(), SoftFloat::MinusOne(), SoftFloat::Zero()}; }
constexpr Mathematics::Float3 Forward() { return {SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::One()}; }
constexpr Mathematics::Float3 Back() { return {SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::MinusOne()}; }
constexpr Mathematics::Float3 Left() { return {SoftFloat::MinusOne(), SoftFloat::Zero(), SoftFloat::Zero()}; }
constexpr Mathematics::Float3 Right() { return {SoftFloat::One(), SoftFloat::Zero(), SoftFloat::Zero()}; }

// ---- Float4 lane rearrangements for the package's own matrix code; the
// lanes are copied bit for bit.

constexpr Mathematics::Float4 Unpacklo(Mathematics::Float4 a, Mathematics::Float4 b) { return {a.x, b.x, a.y, b.y}; }
constexpr Mathematics::Float4 Unpackhi(Mathematics::Float4 a, Mathematics::Float4 b) { return {a.z, b.z, a.w, b.w}; }
constexpr Mathematics::Float4 Movelh(Mathematics::Float4 a, Mathematics::Float4 b) { return {a.x, a.y, b.x, b.y}; }
constexpr Mathematics::Float4 Movehl(Mathematics::Float4 a, Mathematics::Float4 b) { return {b.z, b.w, a.z, a.w}; }

}  // namespace Vestrel::Mathematics::Math
