// Bit reinterpretation between SoftFloat and the integers and their vectors,
// the packing of a Bool4 into a bit mask, and the classification tests of
// Math (finite, infinite, NaN, power of two), per lane on vectors.
// Reinterpretation keeps every bit; nothing is converted numerically.
#pragma once

#include <bit>
#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"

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

// ---- Vector forms: the scalar rule on every lane, x first.

template <UIntVector V> constexpr auto AsInt(V x) { return MapLanes([](std::uint32_t a) { return AsInt(a); }, x); }
template <FloatVector V> constexpr auto AsInt(V x) { return MapLanes([](SoftFloat a) { return AsInt(a); }, x); }
template <IntVector V> constexpr auto AsUInt(V x) { return MapLanes([](std::int32_t a) { return AsUInt(a); }, x); }
template <FloatVector V> constexpr auto AsUInt(V x) { return MapLanes([](SoftFloat a) { return AsUInt(a); }, x); }
template <IntVector V> constexpr auto AsFloat(V x) { return MapLanes([](std::int32_t a) { return AsFloat(a); }, x); }
template <UIntVector V> constexpr auto AsFloat(V x) { return MapLanes([](std::uint32_t a) { return AsFloat(a); }, x); }

template <FloatVector V> constexpr auto IsFinite(V x) { return MapLanes([](SoftFloat a) { return IsFinite(a); }, x); }
template <FloatVector V> constexpr auto IsInf(V x) { return MapLanes([](SoftFloat a) { return IsInf(a); }, x); }
template <FloatVector V> constexpr auto IsNaN(V x) { return MapLanes([](SoftFloat a) { return IsNaN(a); }, x); }
template <IntVector V> constexpr auto IsPow2(V x) { return MapLanes([](std::int32_t a) { return IsPow2(a); }, x); }
template <UIntVector V> constexpr auto IsPow2(V x) { return MapLanes([](std::uint32_t a) { return IsPow2(a); }, x); }

// Bit i is the lowest bit of lane i's byte (x, y, z, w); bits 4-31 are 0.
constexpr std::int32_t Bitmask(Mathematics::Bool4 value) {
    return (LaneField<0>(value) & 1) | ((LaneField<1>(value) & 1) << 1) | ((LaneField<2>(value) & 1) << 2) |
           ((LaneField<3>(value) & 1) << 3);
}

}  // namespace Vestrel::Mathematics::Math
