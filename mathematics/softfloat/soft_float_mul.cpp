// Multiplication: the signed 24x24-bit product of the mantissas, floored by
// an arithmetic shift of 23 bits (a negative product's magnitude is rounded
// up there, a positive one's down), then one more bit dropped when the
// product reaches 2^24. So a negative inexact product can differ in its last
// bit from the positive product of the same magnitudes.
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_kernels.h"
#include "mathematics/softfloat/soft_float_special_cases.h"

namespace Vestrel::Mathematics {

SoftFloat operator*(SoftFloat a, SoftFloat b) {
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    if (const auto special = SoftFloatSpecialCases::Multiply(ra, rb)) return SoftFloat::FromRaw(*special);

    const auto left = SoftFloatKernels::UnpackFiniteNonZero(ra);
    const auto right = SoftFloatKernels::UnpackFiniteNonZero(rb);
    // |product| < 2^48, so the shifted product fits 32 bits.
    const std::int64_t product = std::int64_t{left.signedMantissa} * right.signedMantissa;
    const auto shifted = static_cast<std::int32_t>(product >> 23);

    const std::uint32_t sign = shifted < 0 ? 1u : 0u;
    std::uint32_t magnitude = sign != 0 ? 0u - static_cast<std::uint32_t>(shifted) : static_cast<std::uint32_t>(shifted);
    const std::uint32_t carry = (magnitude >> 24) & 1u;
    const std::int32_t field = left.exponent + right.exponent - 127 + static_cast<std::int32_t>(carry);
    magnitude >>= carry;
    return SoftFloat::FromRaw(SoftFloatKernels::PackTruncated(sign, field, magnitude));
}

}  // namespace Vestrel::Mathematics
