// The elementary functions of Math over SoftFloat: the SoftFloatMath
// transcendental and rounding functions, and short formulas over them
// (Frac, Modf, Rcp, Sign, Exp2, Exp10, Log10, Rsqrt), evaluated as written.
#pragma once

#include "mathematics/functions/constants.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_math.h"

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

}  // namespace Vestrel::Mathematics::Math
