// What +, * and / give when an operand is a NaN, an infinity or a zero: the
// whole special-value policy of the arithmetic in one place, each operator's
// cases in the order they are tested, and the one NaN pattern every operation
// of the package creates (SoftFloat::RawNaN is this pattern). The arithmetic
// kernels call these only where the stated condition holds, and handle
// everything else themselves.
// Internal to the softfloat folder.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float_bits.h"

namespace Vestrel::Mathematics::SoftFloatExceptionalOperands {

// The one NaN pattern an operation creates: sign set, quiet bit set.
inline constexpr std::uint32_t CanonicalNaN = 0xFFC00000u;

// Addition, for operands ordered so that e(p) >= e(q), when e(p) is 255:
// 1. two exponent-255 operands with different bits (+inf + -inf, two
//    different NaNs): the created NaN;
// 2. otherwise p unchanged: a NaN keeps its own bits, an infinity plus
//    anything finite (or the same infinity) is that infinity.
constexpr std::uint32_t AddInfinityOrNaN(std::uint32_t p, std::uint32_t q) {
    using namespace SoftFloatBits;
    return ExponentFieldOf(q) == MaxExponentField && p != q ? CanonicalNaN : p;
}

// The condition of Multiply and Divide: a or b is a zero, an infinity or a
// NaN.
constexpr bool AnyZeroInfinityOrNaN(std::uint32_t a, std::uint32_t b) {
    using namespace SoftFloatBits;
    return IsZeroBits(a) || IsZeroBits(b) || ExponentFieldOf(a) == MaxExponentField ||
           ExponentFieldOf(b) == MaxExponentField;
}

// Multiplication, in this order:
// 1. a infinite: the created NaN when b is a zero or a NaN, else the
//    infinity with sign s(a) xor s(b);
//    a NaN: a unchanged (whatever b is);
// 2. a zero: the created NaN when b is infinite or a NaN, else the zero with
//    sign s(a) xor s(b);
// 3. b infinite: the infinity with sign s(a) xor s(b); b NaN: b unchanged;
// 4. b zero: the zero with sign s(a) xor s(b).
constexpr std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) {
    using namespace SoftFloatBits;
    const std::uint32_t sign = SignOf(a) ^ SignOf(b);
    if (ExponentFieldOf(a) == MaxExponentField) {
        if (IsNaNBits(a)) return a;
        return IsZeroBits(b) || IsNaNBits(b) ? CanonicalNaN : SignedInfinity(sign);
    }
    if (IsZeroBits(a)) return ExponentFieldOf(b) == MaxExponentField ? CanonicalNaN : SignedZero(sign);
    if (ExponentFieldOf(b) == MaxExponentField) return IsNaNBits(b) ? b : SignedInfinity(sign);
    return SignedZero(sign);  // b is a zero
}

// Division, in this order:
// 1. a or b a NaN: the created NaN (no NaN passes through a division);
// 2. a infinite: the created NaN when b is infinite, else the infinity with
//    sign s(a) xor s(b) (a zero divisor included);
// 3. a zero: the created NaN when b is a zero, else the zero with sign
//    s(a) xor s(b) (an infinite divisor included);
// 4. b infinite: the zero with sign s(a) xor s(b);
// 5. b zero: the infinity with sign s(a) xor s(b).
// Everything else has a finite non-zero divisor, so the integer division of
// the kernel is always defined.
constexpr std::uint32_t Divide(std::uint32_t a, std::uint32_t b) {
    using namespace SoftFloatBits;
    const std::uint32_t sign = SignOf(a) ^ SignOf(b);
    if (IsNaNBits(a) || IsNaNBits(b)) return CanonicalNaN;
    if (IsInfinityBits(a)) return IsInfinityBits(b) ? CanonicalNaN : SignedInfinity(sign);
    if (IsZeroBits(a)) return IsZeroBits(b) ? CanonicalNaN : SignedZero(sign);
    if (IsInfinityBits(b)) return SignedZero(sign);
    return SignedInfinity(sign);  // b is a zero
}

}  // namespace Vestrel::Mathematics::SoftFloatExceptionalOperands
