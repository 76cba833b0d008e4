// The steps multiplication and division share: unpacking a finite non-zero
// operand to a signed 24-bit mantissa and an exponent, and packing a
// truncated result. Internal to the softfloat folder.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float_bits.h"

namespace Vestrel::Mathematics::SoftFloatKernels {

// value = signedMantissa * 2^(exponent - 150), with |signedMantissa| in
// [2^23, 2^24). A subnormal is normalised: its exponent drops below 1.
struct UnpackedOperand {
    std::int32_t signedMantissa;
    std::int32_t exponent;
};

constexpr UnpackedOperand UnpackFiniteNonZero(std::uint32_t raw) {
    using namespace SoftFloatBits;
    const std::uint32_t field = ExponentFieldOf(raw);
    std::uint32_t mantissa;
    std::int32_t exponent;
    if (field != 0) {
        mantissa = HiddenBit | FractionOf(raw);
        exponent = static_cast<std::int32_t>(field);
    } else {
        const int leadingZeros = Clz(FractionOf(raw));  // 9..31: the fraction is non-zero
        mantissa = FractionOf(raw) << (leadingZeros - 8);
        exponent = 9 - leadingZeros;
    }
    const auto magnitude = static_cast<std::int32_t>(mantissa);
    return {SignOf(raw) != 0 ? -magnitude : magnitude, exponent};
}

// The result of a product or quotient whose magnitude is mantissa (in
// [2^23, 2^24)) * 2^(exponentField - 150): an infinity from field 255 up, a
// subnormal with the low bits dropped for fields -23..0, the signed zero
// below that.
constexpr std::uint32_t PackTruncated(std::uint32_t sign, std::int32_t exponentField, std::uint32_t mantissa) {
    using namespace SoftFloatBits;
    if (exponentField >= 255) return SignedInfinity(sign);
    if (exponentField >= 1) return Pack(sign, static_cast<std::uint32_t>(exponentField), mantissa & FractionMask);
    if (exponentField >= -23) return Pack(sign, 0, (mantissa >> (1 - exponentField)) & FractionMask);
    return SignedZero(sign);
}

}  // namespace Vestrel::Mathematics::SoftFloatKernels
