// SoftFloatMath: rounding, remainders, square root, exponential, logarithm,
// power and trigonometry on SoftFloat, computed by integer code alone.
//
// Every function below is a fixed sequence of SoftFloat operations (which
// truncate rather than round) and integer steps on the bit patterns, so its
// result is the same bits on every processor. Only Sqrt rounds to nearest.
// Every NaN a function creates is the canonical pattern 0xFFC00000 unless the
// function's comment says a NaN argument comes back unchanged.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::SoftFloatMath {

// Angle constants.
inline constexpr SoftFloat PI = SoftFloat::FromRaw(0x40490FDBu);            // 3.14159274
inline constexpr SoftFloat HalfPI = SoftFloat::FromRaw(0x3FC90FDBu);        // 1.57079637
inline constexpr SoftFloat TwoPI = SoftFloat::FromRaw(0x40C90FDBu);         // 6.28318548
inline constexpr SoftFloat PIOver4 = SoftFloat::FromRaw(0x3F490FDBu);       // 0.785398185
inline constexpr SoftFloat PITimes3Over4 = SoftFloat::FromRaw(0x4016CBE4u); // 2.3561945

// ---- Rounding (exact; the zero of a result keeps the sign each rule gives).

// Largest integer <= x; NaNs and infinities unchanged; -0 stays -0.
SoftFloat Floor(SoftFloat x);
// Smallest integer >= x; a negative x above -1 gives -0.
SoftFloat Ceil(SoftFloat x);
// x with its fraction removed; |x| < 1 gives the zero of x's sign.
SoftFloat Trunc(SoftFloat x);
// Nearest integer, halves away from zero; |x| < 0.5 gives +0 whatever the sign.
SoftFloat Round(SoftFloat x);

// ---- Remainders (exact).

// x - n*y with n = x/y truncated toward zero; the sign of x, but an exact zero
// remainder is +0. y = 0, x infinite or a NaN operand give NaN. Also `%`.
SoftFloat Fmod(SoftFloat x, SoftFloat y);
// x - n*y with n = x/y rounded to nearest, ties to even. `quotient` gets the
// low 31 bits of |n| with the sign of x/y. An exact zero remainder takes x's
// sign. Invalid operands give a NaN remainder and quotient 0. The operands are
// taken by value, so the outputs may alias them.
void Remquo(SoftFloat x, SoftFloat y, SoftFloat& remainder, std::int32_t& quotient);
// The remainder of Remquo.
SoftFloat Remainder(SoftFloat x, SoftFloat y);
// x * 2^n by SoftFloat multiplications by powers of two: exact unless the
// result is subnormal (low bits dropped) or out of range (signed infinity or
// zero). A helper of Exp and Pow, exposed for them and for tests.
SoftFloat Scalbn(SoftFloat x, std::int32_t n);

// ---- Square root, exponential, logarithm, power.

// Square root rounded to nearest: the exactly rounded root of every pattern.
// -0 gives -0; negative numbers and NaNs give NaN.
SoftFloat Sqrt(SoftFloat x);
// e^x. A NaN comes back unchanged.
SoftFloat Exp(SoftFloat x);
// Natural logarithm; +-0 give -inf, negative numbers NaN; +inf and NaNs
// with the sign bit clear come back unchanged.
SoftFloat Log(SoftFloat x);
// Base-2 logarithm, with the special cases of Log.
SoftFloat Log2(SoftFloat x);
// x^y. Pow(x, +-0) and Pow(+1, y) are 1 even for NaNs; other NaN operands and
// a negative x with a non-integer y give NaN.
SoftFloat Pow(SoftFloat x, SoftFloat y);
// sqrt(x^2 + y^2) without intermediate overflow or underflow.
SoftFloat Hypot(SoftFloat x, SoftFloat y);

// ---- Trigonometry.

// Sine by the Bhaskara approximation 16r(pi-r) / (5pi^2 - 4r(pi-r)) over one
// period: absolute error up to about 0.0016. NaN and infinities give NaN.
SoftFloat Sin(SoftFloat x);
// Sin(x + HalfPI), the addition truncating (so Cos is not exactly even).
SoftFloat Cos(SoftFloat x);
// Sin(x) / Cos(x).
SoftFloat Tan(SoftFloat x);
// Arc cosine in [0, pi]; |x| > 1 gives NaN.
SoftFloat Acos(SoftFloat x);
// HalfPI - Acos(x): Asin(0) is 2^-23, and |x| > 1 gives 0x7FC00000.
SoftFloat Asin(SoftFloat x);
// Arc tangent in [-pi/2, pi/2]; a NaN comes back unchanged.
SoftFloat Atan(SoftFloat x);
// Angle of the point (x, y) in [-pi, pi]; NaN operands give x + y.
SoftFloat Atan2(SoftFloat y, SoftFloat x);

}  // namespace Vestrel::Mathematics::SoftFloatMath
