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
#include "mathematics/softfloat/soft_float_exceptional_operands.h"

namespace Vestrel::Mathematics {
namespace SoftFloatKernels {

// floor(±product / 2^23) for significands in [2^23, 2^24): the product's
// magnitude divided by 2^23, rounded down when the product is positive and up
// when it is negative, then one more bit dropped when it reaches 2^24 (carry
// 1, which raises the exponent by one).
struct ScaledProduct {
    std::uint32_t significand;  // in [2^23, 2^24)
    std::uint32_t carry;        // 0 or 1
};
constexpr ScaledProduct MultiplyAndFloor(std::uint32_t sign, std::uint32_t left, std::uint32_t right) {
    const std::uint64_t product = std::uint64_t{left} * right;
    const std::uint32_t roundUp = ((1u << 23) - 1u) & (0u - sign);
    const auto magnitude = static_cast<std::uint32_t>((product + roundUp) >> 23);  // below 2^25
    const std::uint32_t carry = magnitude >> 24;
    return {magnitude >> carry, carry};
}

constexpr std::uint32_t MultiplySignificands(std::uint32_t sign, Unpacked left, Unpacked right) {
    const ScaledProduct product = MultiplyAndFloor(sign, left.significand, right.significand);
    return PackTruncated(sign, left.exponent + right.exponent - 127 + static_cast<std::int32_t>(product.carry),
                         product.significand);
}

[[gnu::cold, gnu::noinline]] constexpr std::uint32_t MultiplyGeneral(std::uint32_t a, std::uint32_t b) {
    if (SoftFloatExceptionalOperands::AnyZeroInfinityOrNaN(a, b)) return SoftFloatExceptionalOperands::Multiply(a, b);
    return MultiplySignificands(SoftFloatBits::SignOf(a) ^ SoftFloatBits::SignOf(b), UnpackFiniteNonZero(a),
                                UnpackFiniteNonZero(b));
}

}  // namespace SoftFloatKernels

constexpr SoftFloat operator*(SoftFloat a, SoftFloat b) {
    using namespace SoftFloatKernels;
    using namespace SoftFloatBits;
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    if (BothNormal(ra, rb)) [[likely]] {
        const ScaledProduct product =
            MultiplyAndFloor(SignOf(ra ^ rb), HiddenBit | FractionOf(ra), HiddenBit | FractionOf(rb));
        // The result field less one, e(a) + e(b) - 128 + carry, worked out in
        // place at bit 23; it wraps to a huge value when it is negative.
        const std::uint32_t fieldBits = (ra & ExponentFieldMask) + (rb & ExponentFieldMask) +
                                        (product.carry << 23) - (128u << 23);
        if (fieldBits < (254u << 23)) [[likely]] {
            // The hidden bit of the significand carries into the field.
            return SoftFloat::FromRaw(((ra ^ rb) & SignBit) + fieldBits + product.significand);
        }
    }
    // Zeros, subnormals, infinities, NaNs, overflow and underflow.
    return SoftFloat::FromRaw(MultiplyGeneral(ra, rb));
}

}  // namespace Vestrel::Mathematics
