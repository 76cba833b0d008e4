// SoftFloat division: the dividend's significand times 2^23 over the
// divisor's, truncated toward zero, so the exact quotient's magnitude is
// truncated. When the dividend's significand is below the divisor's the
// integer quotient has only 23 significant bits and the last mantissa bit of
// the result is 0.
//
// Included by soft_float.h. The path for two normal operands with a normal
// result is inline so it can be expanded at every call site; zeros,
// subnormals, infinities, NaNs, overflow and underflow take an out-of-line
// path through the same kernel.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_bits.h"
#include "mathematics/softfloat/soft_float_kernels.h"
#include "mathematics/softfloat/soft_float_exceptional_operands.h"

namespace Vestrel::Mathematics {
namespace SoftFloatKernels {

// floor(dividend * 2^23 / divisor) for significands in [2^23, 2^24), shifted
// up one bit when it is below 2^23 (full 0), so it is in [2^23, 2^24) with
// its last bit 0 then. The integer quotient reaches 2^23 exactly when the
// dividend is not below the divisor; that comparison is known before the
// divide ends, so the shift and the exponent do not wait for it.
struct ScaledQuotient {
    std::uint32_t significand;  // in [2^23, 2^24)
    std::uint32_t full;         // 1 when the integer quotient has 24 bits, else 0
};
constexpr ScaledQuotient DivideAndTruncate(std::uint32_t dividend, std::uint32_t divisor) {
    const std::uint32_t full = dividend >= divisor ? 1u : 0u;
    const auto quotient = static_cast<std::uint32_t>((std::uint64_t{dividend} << 23) / divisor);
    return {quotient << (1u - full), full};
}

// The divisor is finite and non-zero (its significand is at least 2^23).
constexpr std::uint32_t DivideSignificands(std::uint32_t sign, Unpacked dividend, Unpacked divisor) {
    const ScaledQuotient quotient = DivideAndTruncate(dividend.significand, divisor.significand);
    return PackTruncated(sign, 126 + static_cast<std::int32_t>(quotient.full) + dividend.exponent - divisor.exponent,
                         quotient.significand);
}

[[gnu::cold, gnu::noinline]] constexpr std::uint32_t DivideGeneral(std::uint32_t a, std::uint32_t b) {
    // Zeros, infinities and NaNs are settled first: past this the divisor is
    // finite and non-zero.
    if (SoftFloatExceptionalOperands::AnyZeroInfinityOrNaN(a, b)) return SoftFloatExceptionalOperands::Divide(a, b);
    return DivideSignificands(SoftFloatBits::SignOf(a) ^ SoftFloatBits::SignOf(b), UnpackFiniteNonZero(a),
                              UnpackFiniteNonZero(b));
}

}  // namespace SoftFloatKernels

constexpr SoftFloat operator/(SoftFloat a, SoftFloat b) {
    using namespace SoftFloatKernels;
    using namespace SoftFloatBits;
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    if (BothNormal(ra, rb)) [[likely]] {
        const ScaledQuotient quotient = DivideAndTruncate(HiddenBit | FractionOf(ra), HiddenBit | FractionOf(rb));
        // The result field less one, e(a) - e(b) + 125 + full, worked out in
        // place at bit 23: from -128 it wraps to a huge value, and at its
        // largest, 254 - 1 + 125 + 1 = 379, it is still below 512, so only
        // a normal result passes the range test.
        const std::uint32_t fieldBits =
            (ra & ExponentFieldMask) - (rb & ExponentFieldMask) + ((125u + quotient.full) << 23);
        if (fieldBits < (254u << 23)) [[likely]] {
            // The hidden bit of the significand carries into the field.
            return SoftFloat::FromRaw(((ra ^ rb) & SignBit) + fieldBits + quotient.significand);
        }
    }
    // Zeros, subnormals, infinities, NaNs, overflow and underflow.
    return SoftFloat::FromRaw(DivideGeneral(ra, rb));
}

}  // namespace Vestrel::Mathematics
