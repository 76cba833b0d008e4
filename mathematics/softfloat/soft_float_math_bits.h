// Helpers shared by the SoftFloatMath sources: moving between a SoftFloat and
// its pattern, and the "keep the high bits" splits the kernels use. The named
// bit fields come from soft_float_bits.h.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath::Bits {

using namespace Vestrel::Mathematics::SoftFloatBits;

inline constexpr std::uint32_t CanonicalNaN = SoftFloat::RawNaN;

constexpr SoftFloat Value(std::uint32_t bits) { return SoftFloat::FromRaw(bits); }
constexpr std::uint32_t Of(SoftFloat x) { return x.RawValue(); }
constexpr std::int32_t SignedOf(SoftFloat x) { return static_cast<std::int32_t>(x.RawValue()); }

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
