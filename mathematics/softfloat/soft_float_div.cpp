// Division: the dividend's mantissa times 2^23 over the divisor's, truncated
// toward zero; the exact quotient's magnitude truncated. When the dividend's
// mantissa is below the divisor's the quotient has only 23 significant bits
// and the last mantissa bit of the result is 0.
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_kernels.h"
#include "mathematics/softfloat/soft_float_special_cases.h"

namespace Vestrel::Mathematics {

SoftFloat operator/(SoftFloat a, SoftFloat b) {
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    // Zeros, infinities and NaNs are settled first: the divisor below is
    // finite and non-zero.
    if (const auto special = SoftFloatSpecialCases::Divide(ra, rb)) return SoftFloat::FromRaw(*special);

    const auto dividend = SoftFloatKernels::UnpackFiniteNonZero(ra);
    const auto divisor = SoftFloatKernels::UnpackFiniteNonZero(rb);
    // |quotient| lies in (2^22, 2^24).
    const std::int64_t numerator = std::int64_t{dividend.signedMantissa} * (std::int64_t{1} << 23);
    const auto quotient = static_cast<std::int32_t>(numerator / divisor.signedMantissa);

    const std::uint32_t sign = SoftFloatBits::SignOf(ra) ^ SoftFloatBits::SignOf(rb);
    std::uint32_t magnitude = sign != 0 ? 0u - static_cast<std::uint32_t>(quotient) : static_cast<std::uint32_t>(quotient);
    const std::uint32_t full = (magnitude >> 23) & 1u;
    const std::int32_t field = 126 + static_cast<std::int32_t>(full) + dividend.exponent - divisor.exponent;
    if (full == 0) magnitude <<= 1;
    return SoftFloat::FromRaw(SoftFloatKernels::PackTruncated(sign, field, magnitude));
}

}  // namespace Vestrel::Mathematics
