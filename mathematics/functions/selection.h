// Selection and clamping functions of Math: Min, Max, Clamp, Saturate, Abs,
// Select and Step over the integer scalars and SoftFloat. No SoftFloat
// arithmetic happens here: every result is one operand's unchanged bits (Abs
// alone clears a sign bit) or one of the constants +0 and 1.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"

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

}  // namespace Vestrel::Mathematics::Math
