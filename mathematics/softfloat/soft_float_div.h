// SoftFloat division: the dividend's significand times 2^23 over the
// divisor's, truncated toward zero, so the exact quotient's magnitude is
// truncated. When the dividend's significand is below the divisor's the
// integer quotient has only 23 significant bits and the last mantissa bit of
// the result is 0.
//
// Included by soft_float.h. The path for two normal operands is inline so it
// can be expanded at every call site; zeros, subnormals, infinities and NaNs
// take an out-of-line path through the same kernel.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_bits.h"
#include "mathematics/softfloat/soft_float_kernels.h"
#include "mathematics/softfloat/soft_float_exceptional_operands.h"

namespace Vestrel::Mathematics {
namespace SoftFloatKernels {

// The divisor is finite and non-zero (its significand is at least 2^23).
constexpr std::uint32_t DivideSignificands(std::uint32_t sign, Unpacked dividend, Unpacked divisor) {
    // The magnitude of the signed quotient truncated toward zero, in
    // (2^22, 2^24).
    std::uint32_t quotient =
        static_cast<std::uint32_t>((std::uint64_t{dividend.significand} << 23) / divisor.significand);
    const std::uint32_t full = quotient >> 23;
    quotient <<= 1u - full;
    return PackTruncated(sign, 126 + static_cast<std::int32_t>(full) + dividend.exponent - divisor.exponent, quotient);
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
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    if (BothNormal(ra, rb)) [[likely]] {
        return SoftFloat::FromRaw(
            DivideSignificands(SoftFloatBits::SignOf(ra ^ rb), UnpackNormal(ra), UnpackNormal(rb)));
    }
    return SoftFloat::FromRaw(DivideGeneral(ra, rb));
}

}  // namespace Vestrel::Mathematics
