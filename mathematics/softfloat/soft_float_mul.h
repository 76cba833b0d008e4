// SoftFloat multiplication. The signed 24x24-bit product of the significands
// is floored by an arithmetic shift of 23 bits: a negative product's
// magnitude is rounded up there, a positive one's down. One more bit is
// dropped when the product reaches 2^24. So a negative inexact product can
// differ in its last bit from the positive product of the same magnitudes
// (0.1 * 3 is 0x3E999999, -0.1 * 3 is 0xBE99999A).
//
// Included by soft_float.h. The path for two normal operands is inline so it
// can be expanded at every call site; zeros, subnormals, infinities and NaNs
// take an out-of-line path through the same kernel.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_bits.h"
#include "mathematics/softfloat/soft_float_kernels.h"
#include "mathematics/softfloat/soft_float_special_cases.h"

namespace Vestrel::Mathematics {
namespace SoftFloatKernels {

constexpr std::uint32_t MultiplySignificands(std::uint32_t sign, Unpacked left, Unpacked right) {
    // floor(±product / 2^23): the magnitude divided by 2^23, rounded down for
    // a positive product and up for a negative one. Below 2^25.
    const std::uint64_t product = std::uint64_t{left.significand} * right.significand;
    const std::uint32_t roundUp = ((1u << 23) - 1u) & (0u - sign);
    std::uint32_t magnitude = static_cast<std::uint32_t>((product + roundUp) >> 23);
    const std::uint32_t carry = magnitude >> 24;
    magnitude >>= carry;
    return PackTruncated(sign, left.exponent + right.exponent - 127 + static_cast<std::int32_t>(carry), magnitude);
}

[[gnu::cold, gnu::noinline]] constexpr std::uint32_t MultiplyGeneral(std::uint32_t a, std::uint32_t b) {
    if (SoftFloatSpecialCases::AnyZeroInfinityOrNaN(a, b)) return SoftFloatSpecialCases::Multiply(a, b);
    return MultiplySignificands(SoftFloatBits::SignOf(a) ^ SoftFloatBits::SignOf(b), UnpackFiniteNonZero(a),
                                UnpackFiniteNonZero(b));
}

}  // namespace SoftFloatKernels

constexpr SoftFloat operator*(SoftFloat a, SoftFloat b) {
    using namespace SoftFloatKernels;
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    if (BothNormal(ra, rb)) [[likely]] {
        return SoftFloat::FromRaw(
            MultiplySignificands(SoftFloatBits::SignOf(ra ^ rb), UnpackNormal(ra), UnpackNormal(rb)));
    }
    return SoftFloat::FromRaw(MultiplyGeneral(ra, rb));
}

}  // namespace Vestrel::Mathematics
