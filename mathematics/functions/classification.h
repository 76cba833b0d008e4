// Bit reinterpretation between SoftFloat and the integers, and the
// classification tests of Math (finite, infinite, NaN, power of two).
// Reinterpretation keeps every bit; nothing is converted numerically.
#pragma once

#include <bit>
#include <cstdint>

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Math {

constexpr std::int32_t AsInt(std::uint32_t x) { return std::bit_cast<std::int32_t>(x); }
constexpr std::int32_t AsInt(SoftFloat x) { return std::bit_cast<std::int32_t>(x.RawValue()); }
constexpr std::uint32_t AsUInt(std::int32_t x) { return std::bit_cast<std::uint32_t>(x); }
constexpr std::uint32_t AsUInt(SoftFloat x) { return x.RawValue(); }
constexpr std::int64_t AsLong(std::uint64_t x) { return std::bit_cast<std::int64_t>(x); }
constexpr std::uint64_t AsULong(std::int64_t x) { return std::bit_cast<std::uint64_t>(x); }
constexpr SoftFloat AsFloat(std::int32_t x) { return SoftFloat::FromRaw(std::bit_cast<std::uint32_t>(x)); }
constexpr SoftFloat AsFloat(std::uint32_t x) { return SoftFloat::FromRaw(x); }

namespace ClassificationBits {
inline constexpr std::uint32_t MagnitudeMask = 0x7FFFFFFFu;
inline constexpr std::uint32_t ExponentMask = 0x7F800000u;
}  // namespace ClassificationBits

// Exponent field not 255: zeros, subnormals and normals.
constexpr bool IsFinite(SoftFloat x) {
    return (x.RawValue() & ClassificationBits::ExponentMask) != ClassificationBits::ExponentMask;
}
// +infinity or -infinity, nothing else.
constexpr bool IsInf(SoftFloat x) {
    return (x.RawValue() & ClassificationBits::MagnitudeMask) == ClassificationBits::ExponentMask;
}
// Any NaN, whatever its sign or payload.
constexpr bool IsNaN(SoftFloat x) {
    return (x.RawValue() & ClassificationBits::MagnitudeMask) > ClassificationBits::ExponentMask;
}

// Positive with a single bit set; zero and negative values are not powers of two.
constexpr bool IsPow2(std::int32_t x) { return x > 0 && (x & (x - 1)) == 0; }
constexpr bool IsPow2(std::uint32_t x) { return x != 0 && (x & (x - 1u)) == 0; }

}  // namespace Vestrel::Mathematics::Math
