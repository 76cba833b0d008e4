// Helpers shared by the SoftFloatMath sources: moving between a SoftFloat and
// its pattern, and the "keep the high bits" splits the kernels use. The named
// bit fields come from soft_float_bits.h.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath::Bits {

using namespace Vestrel::Mathematics::SoftFloatBits;

constexpr SoftFloat Value(std::uint32_t bits) { return SoftFloat::FromRaw(bits); }
constexpr std::uint32_t Of(SoftFloat x) { return x.RawValue(); }
constexpr std::int32_t SignedOf(SoftFloat x) { return static_cast<std::int32_t>(x.RawValue()); }

// Small exact values the kernels use again and again.
inline constexpr SoftFloat Quarter = Value(0x3E800000u);
inline constexpr SoftFloat Half = Value(0x3F000000u);
inline constexpr SoftFloat MinusHalf = Value(0xBF000000u);
inline constexpr SoftFloat One = Value(0x3F800000u);
inline constexpr SoftFloat MinusOne = Value(0xBF800000u);
inline constexpr SoftFloat Two = Value(0x40000000u);
inline constexpr SoftFloat Three = Value(0x40400000u);

// |v|: the sign bit cleared, NaNs included (unlike SoftFloat::Abs).
constexpr SoftFloat Magnitude(SoftFloat v) { return Value(Of(v) & MagnitudeMask); }
// v with bit 31 flipped.
constexpr SoftFloat FlipSign(SoftFloat v) { return Value(Of(v) ^ SignBit); }

// The value keeping only the high 20 bits of v's pattern (12 low bits
// cleared), so that products of two such values are exact.
constexpr SoftFloat High20(SoftFloat v) { return Value(Of(v) & 0xFFFFF000u); }
// The value keeping only the high 17 bits of v's pattern (15 low bits cleared).
constexpr SoftFloat High17(SoftFloat v) { return Value(Of(v) & 0xFFFF8000u); }

}  // namespace Vestrel::Mathematics::SoftFloatMath::Bits
