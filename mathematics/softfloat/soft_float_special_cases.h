// What +, * and / give when an operand is a NaN, an infinity or a zero: the
// whole special-value policy of the arithmetic in one place, each operator's
// cases in the order they are tested. Every NaN created here is the canonical
// pattern; the arithmetic kernels only see what falls through (std::nullopt).
// Internal to the softfloat folder.
#pragma once

#include <cstdint>
#include <optional>

#include "mathematics/softfloat/soft_float_bits.h"

namespace Vestrel::Mathematics::SoftFloatSpecialCases {

// The one NaN pattern an operation creates: sign set, quiet bit set.
inline constexpr std::uint32_t CreatedNaN = 0xFFC00000u;

// Addition, operands already ordered so that e(p) >= e(q); decided here only
// when e(p) is 255:
// 1. two exponent-255 operands with different bits (+inf + -inf, two
//    different NaNs): the created NaN;
// 2. otherwise p unchanged: a NaN keeps its own bits, an infinity plus
//    anything finite (or the same infinity) is that infinity.
constexpr std::optional<std::uint32_t> Add(std::uint32_t p, std::uint32_t q) {
    using namespace SoftFloatBits;
    if (ExponentFieldOf(p) != MaxExponentField) return std::nullopt;
    if (ExponentFieldOf(q) == MaxExponentField && p != q) return CreatedNaN;
    return p;
}

// Multiplication, in this order:
// 1. a infinite: the created NaN when b is a zero or a NaN, else the
//    infinity with sign s(a) xor s(b);
//    a NaN: a unchanged (whatever b is);
// 2. a zero: the created NaN when b is infinite or a NaN, else the zero with
//    sign s(a) xor s(b);
// 3. b infinite: the infinity with sign s(a) xor s(b); b NaN: b unchanged;
// 4. b zero: the zero with sign s(a) xor s(b).
constexpr std::optional<std::uint32_t> Multiply(std::uint32_t a, std::uint32_t b) {
    using namespace SoftFloatBits;
    const std::uint32_t sign = SignOf(a) ^ SignOf(b);
    if (ExponentFieldOf(a) == MaxExponentField) {
        if (IsNaNBits(a)) return a;
        return IsZeroBits(b) || IsNaNBits(b) ? CreatedNaN : SignedInfinity(sign);
    }
    if (IsZeroBits(a)) return ExponentFieldOf(b) == MaxExponentField ? CreatedNaN : SignedZero(sign);
    if (ExponentFieldOf(b) == MaxExponentField) return IsNaNBits(b) ? b : SignedInfinity(sign);
    if (IsZeroBits(b)) return SignedZero(sign);
    return std::nullopt;
}

// Division, in this order:
// 1. a or b a NaN: the created NaN (no NaN passes through a division);
// 2. a infinite: the created NaN when b is infinite, else the infinity with
//    sign s(a) xor s(b) (a zero divisor included);
// 3. a zero: the created NaN when b is a zero, else the zero with sign
//    s(a) xor s(b) (an infinite divisor included);
// 4. b infinite: the zero with sign s(a) xor s(b);
// 5. b zero: the infinity with sign s(a) xor s(b).
// Past these cases the divisor is finite and non-zero, so the integer
// division of the kernel is always defined.
constexpr std::optional<std::uint32_t> Divide(std::uint32_t a, std::uint32_t b) {
    using namespace SoftFloatBits;
    const std::uint32_t sign = SignOf(a) ^ SignOf(b);
    if (IsNaNBits(a) || IsNaNBits(b)) return CreatedNaN;
    if (IsInfinityBits(a)) return IsInfinityBits(b) ? CreatedNaN : SignedInfinity(sign);
    if (IsZeroBits(a)) return IsZeroBits(b) ? CreatedNaN : SignedZero(sign);
    if (IsInfinityBits(b)) return SignedZero(sign);
    if (IsZeroBits(b)) return SignedInfinity(sign);
    return std::nullopt;
}

}  // namespace Vestrel::Mathematics::SoftFloatSpecialCases
