// The steps multiplication and division share: unpacking a finite non-zero
// operand to a 24-bit significand and an exponent, and packing a truncated
// result. Internal to the softfloat folder.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float_bits.h"

namespace Vestrel::Mathematics::SoftFloatKernels {

// |value| = significand * 2^(exponent - 150), with significand in
// [2^23, 2^24). A subnormal is normalised: its exponent drops below 1.
struct Unpacked {
    std::uint32_t significand;
    std::int32_t exponent;
};

// A normal operand (exponent field 1..254).
constexpr Unpacked UnpackNormal(std::uint32_t raw) {
    using namespace SoftFloatBits;
    return {HiddenBit | FractionOf(raw), static_cast<std::int32_t>(ExponentFieldOf(raw))};
}

constexpr Unpacked UnpackFiniteNonZero(std::uint32_t raw) {
    using namespace SoftFloatBits;
    if (ExponentFieldOf(raw) != 0) return UnpackNormal(raw);
    const int leadingZeros = Clz(FractionOf(raw));  // 9..31: the fraction is not zero
    return {FractionOf(raw) << (leadingZeros - 8), 9 - leadingZeros};
}

// Both exponent fields in 1..254: neither operand is a zero, a subnormal, an
// infinity or a NaN. (A field plus one has bits 1-7 clear only for 0 and 255.)
constexpr bool BothNormal(std::uint32_t a, std::uint32_t b) {
    return ((a + 0x00800000u) & 0x7F000000u) != 0 && ((b + 0x00800000u) & 0x7F000000u) != 0;
}

// The result of a product or quotient whose magnitude is significand (in
// [2^23, 2^24)) * 2^(exponentField - 150): a normal number for fields
// 1..254, an infinity from 255 up, a subnormal with the low bits dropped for
// fields -23..0, the signed zero below that.
constexpr std::uint32_t PackTruncated(std::uint32_t sign, std::int32_t exponentField, std::uint32_t significand) {
    using namespace SoftFloatBits;
    if (static_cast<std::uint32_t>(exponentField) - 1u < 254u) [[likely]] {
        // The hidden bit of the significand carries into the field.
        return (sign << 31) + ((static_cast<std::uint32_t>(exponentField) - 1u) << 23) + significand;
    }
    if (exponentField >= 255) return SignedInfinity(sign);
    if (exponentField >= -23) return Pack(sign, 0, (significand >> (1 - exponentField)) & FractionMask);
    return SignedZero(sign);
}

}  // namespace Vestrel::Mathematics::SoftFloatKernels
