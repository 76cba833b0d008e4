// Interpolation and sums of Math: Lerp, Unlerp, Remap, Mad, Smoothstep, Dot,
// Radians and Degrees over scalars. SoftFloat arithmetic truncates, so it is
// not associative: each function evaluates exactly the expression tree
// written, with the operands on the sides shown. Never regroup these.
#pragma once

#include <cstdint>

#include "mathematics/functions/constants.h"
#include "mathematics/functions/selection.h"
#include "mathematics/softfloat/soft_float.h"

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

}  // namespace Vestrel::Mathematics::Math
