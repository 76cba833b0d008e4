// The elementary functions of Math over SoftFloat and every lane of Float2,
// Float3 and Float4: the SoftFloatMath transcendental and rounding functions,
// and short formulas over them (Frac, Modf, Rcp, Sign, Exp2, Exp10, Log10,
// Rsqrt), evaluated as written. A vector lane has exactly the bits of the
// scalar function of that lane; no value crosses lanes.
#pragma once

#include "mathematics/functions/constants.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Math {

inline SoftFloat Sin(SoftFloat x) { return SoftFloatMath::Sin(x); }
inline SoftFloat Cos(SoftFloat x) { return SoftFloatMath::Cos(x); }
inline SoftFloat Tan(SoftFloat x) { return SoftFloatMath::Tan(x); }
inline SoftFloat Asin(SoftFloat x) { return SoftFloatMath::Asin(x); }
inline SoftFloat Acos(SoftFloat x) { return SoftFloatMath::Acos(x); }
inline SoftFloat Atan(SoftFloat x) { return SoftFloatMath::Atan(x); }
// y first, as in the two-argument arc tangent.
inline SoftFloat Atan2(SoftFloat y, SoftFloat x) { return SoftFloatMath::Atan2(y, x); }

// x is taken by value, so s or c may alias the variable x came from. s is
// written before c.
inline void SinCos(SoftFloat x, SoftFloat& s, SoftFloat& c) {
    s = SoftFloatMath::Sin(x);
    c = SoftFloatMath::Cos(x);
}

inline SoftFloat Floor(SoftFloat x) { return SoftFloatMath::Floor(x); }
inline SoftFloat Ceil(SoftFloat x) { return SoftFloatMath::Ceil(x); }
// Halves away from zero.
inline SoftFloat Round(SoftFloat x) { return SoftFloatMath::Round(x); }
inline SoftFloat Trunc(SoftFloat x) { return SoftFloatMath::Trunc(x); }

// x - Floor(x): Frac(-1.25) is 0.75.
inline SoftFloat Frac(SoftFloat x) { return x - SoftFloatMath::Floor(x); }

// i = Trunc(x); returns x - i, so both parts keep x's sign. x is taken by
// value, so i may alias the variable x came from.
inline SoftFloat Modf(SoftFloat x, SoftFloat& i) {
    const SoftFloat integral = SoftFloatMath::Trunc(x);
    i = integral;
    return x - integral;
}

inline SoftFloat Rcp(SoftFloat x) { return SoftFloat::One() / x; }

// 1 when x > 0, -1 when x < 0, otherwise +0 (both zeros and every NaN).
inline SoftFloat Sign(SoftFloat x) {
    if (x > SoftFloat::Zero()) {
        return SoftFloat::One();
    }
    if (x < SoftFloat::Zero()) {
        return SoftFloat::MinusOne();
    }
    return SoftFloat::Zero();
}

inline SoftFloat Pow(SoftFloat x, SoftFloat y) { return SoftFloatMath::Pow(x, y); }
inline SoftFloat Exp(SoftFloat x) { return SoftFloatMath::Exp(x); }
inline SoftFloat Exp2(SoftFloat x) { return SoftFloatMath::Exp(x * Ln2()); }
inline SoftFloat Exp10(SoftFloat x) { return SoftFloatMath::Exp(x * Ln10()); }
inline SoftFloat Log(SoftFloat x) { return SoftFloatMath::Log(x); }
inline SoftFloat Log2(SoftFloat x) { return SoftFloatMath::Log2(x); }
inline SoftFloat Log10(SoftFloat x) { return SoftFloatMath::Log(x) * Log10E(); }
inline SoftFloat Fmod(SoftFloat x, SoftFloat y) { return SoftFloatMath::Fmod(x, y); }
inline SoftFloat Sqrt(SoftFloat x) { return SoftFloatMath::Sqrt(x); }
// A true division by the rounded square root, not an estimate.
inline SoftFloat Rsqrt(SoftFloat x) { return SoftFloat::One() / SoftFloatMath::Sqrt(x); }

// ---- Vector forms: the scalar function on every lane, x first.

template <FloatVector V> inline V Sin(V x) { return MapLanes([](SoftFloat a) { return Sin(a); }, x); }
template <FloatVector V> inline V Cos(V x) { return MapLanes([](SoftFloat a) { return Cos(a); }, x); }
template <FloatVector V> inline V Tan(V x) { return MapLanes([](SoftFloat a) { return Tan(a); }, x); }
template <FloatVector V> inline V Asin(V x) { return MapLanes([](SoftFloat a) { return Asin(a); }, x); }
template <FloatVector V> inline V Acos(V x) { return MapLanes([](SoftFloat a) { return Acos(a); }, x); }
template <FloatVector V> inline V Atan(V x) { return MapLanes([](SoftFloat a) { return Atan(a); }, x); }
template <FloatVector V> inline V Atan2(V y, V x) { return MapLanes([](SoftFloat b, SoftFloat a) { return Atan2(b, a); }, y, x); }
template <FloatVector V> inline V Floor(V x) { return MapLanes([](SoftFloat a) { return Floor(a); }, x); }
template <FloatVector V> inline V Ceil(V x) { return MapLanes([](SoftFloat a) { return Ceil(a); }, x); }
template <FloatVector V> inline V Round(V x) { return MapLanes([](SoftFloat a) { return Round(a); }, x); }
template <FloatVector V> inline V Trunc(V x) { return MapLanes([](SoftFloat a) { return Trunc(a); }, x); }
template <FloatVector V> inline V Frac(V x) { return MapLanes([](SoftFloat a) { return Frac(a); }, x); }
template <FloatVector V> inline V Rcp(V x) { return MapLanes([](SoftFloat a) { return Rcp(a); }, x); }
template <FloatVector V> inline V Sign(V x) { return MapLanes([](SoftFloat a) { return Sign(a); }, x); }
template <FloatVector V> inline V Pow(V x, V y) { return MapLanes([](SoftFloat a, SoftFloat b) { return Pow(a, b); }, x, y); }
template <FloatVector V> inline V Exp(V x) { return MapLanes([](SoftFloat a) { return Exp(a); }, x); }
template <FloatVector V> inline V Exp2(V x) { return MapLanes([](SoftFloat a) { return Exp2(a); }, x); }
template <FloatVector V> inline V Exp10(V x) { return MapLanes([](SoftFloat a) { return Exp10(a); }, x); }
template <FloatVector V> inline V Log(V x) { return MapLanes([](SoftFloat a) { return Log(a); }, x); }
template <FloatVector V> inline V Log2(V x) { return MapLanes([](SoftFloat a) { return Log2(a); }, x); }
template <FloatVector V> inline V Log10(V x) { return MapLanes([](SoftFloat a) { return Log10(a); }, x); }
template <FloatVector V> inline V Fmod(V x, V y) { return MapLanes([](SoftFloat a, SoftFloat b) { return Fmod(a, b); }, x, y); }
template <FloatVector V> inline V Sqrt(V x) { return MapLanes([](SoftFloat a) { return Sqrt(a); }, x); }
template <FloatVector V> inline V Rsqrt(V x) { return MapLanes([](SoftFloat a) { return Rsqrt(a); }, x); }

// Every lane of s is written before c; x is a copy, so s or c may alias it.
template <FloatVector V> inline void SinCos(V x, V& s, V& c) {
    s = Sin(x);
    c = Cos(x);
}
// i = Trunc(x) on every lane; returns x - i. x is a copy, so i may alias it.
template <FloatVector V> inline V Modf(V x, V& i) {
    const V integral = Trunc(x);
    i = integral;
    return x - integral;
}

}  // namespace Vestrel::Mathematics::Math
