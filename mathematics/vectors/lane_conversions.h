// How one lane becomes a lane of another family, the rule behind every
// constructor and conversion between vector types:
//   bool -> SoftFloat   1 (0x3F800000) or +0
//   int -> SoftFloat    SoftFloat's int rule
//   uint -> SoftFloat   the int rule of the same 32 bits (2^31 and up become negative)
//   bool -> int/uint    1 or 0
//   int <-> uint        the 32 bits unchanged
//   SoftFloat -> int    SoftFloat's own conversion to int (truncating, wrapping)
//   SoftFloat -> uint   the saturating rule of SaturatingUInt32
#pragma once

#include <concepts>
#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

// A SoftFloat as an unsigned lane: NaN gives 0; a negative value is truncated
// toward zero to a signed 32-bit number, clamped below at -2^31 and stored as
// its bits; any other value is truncated toward zero and clamped above at
// 2^32 - 1. Agrees with the int rule bit for bit from -2^31 up to 2^32 - 1.
constexpr std::uint32_t SaturatingUInt32(SoftFloat value) {
    const std::uint32_t raw = value.RawValue();
    const bool negative = (raw & SoftFloat::SignMask) != 0;
    const std::uint32_t exponentField = (raw >> 23) & 0xFFu;
    const std::uint32_t fraction = raw & 0x7FFFFFu;
    if (exponentField == 255) {
        if (fraction != 0) return 0;                    // NaN
        return negative ? 0x80000000u : 0xFFFFFFFFu;    // -infinity, +infinity
    }
    const int exponent = static_cast<int>(exponentField) - 127;
    if (exponent < 0) return 0;                         // zeros, subnormals, |value| < 1
    // The range tests come before any shift, so no shift reaches 32.
    if (!negative && exponent >= 32) return 0xFFFFFFFFu;  // 2^32 and up
    if (negative && exponent >= 31) return 0x80000000u;   // -2^31 and below
    const std::uint32_t mantissa = 0x800000u | fraction;
    const std::uint32_t magnitude = exponent <= 23 ? mantissa >> (23 - exponent) : mantissa << (exponent - 23);
    return negative ? 0u - magnitude : magnitude;
}

// Lane `lane` of one family as a lane of type To (SoftFloat, std::int32_t,
// std::uint32_t or bool as a source; not bool as a target: nothing converts
// into a Bool vector but bool itself).
template <class To, class From>
constexpr To ConvertLane(From lane) {
    if constexpr (std::same_as<To, From>) {
        return lane;
    } else if constexpr (std::same_as<From, bool>) {
        if constexpr (std::same_as<To, SoftFloat>) return lane ? SoftFloat::One() : SoftFloat::Zero();
        else return static_cast<To>(lane ? 1 : 0);
    } else if constexpr (std::same_as<To, SoftFloat>) {
        return SoftFloat(static_cast<std::int32_t>(lane));
    } else if constexpr (std::same_as<From, SoftFloat>) {
        if constexpr (std::same_as<To, std::int32_t>) return static_cast<std::int32_t>(lane);
        else return SaturatingUInt32(lane);
    } else {
        static_assert(std::same_as<To, std::int32_t> || std::same_as<To, std::uint32_t>);
        return static_cast<To>(lane);
    }
}

// The vector of type To whose lane i is lane i of v converted by ConvertLane.
template <Vector To, Vector From>
constexpr To ConvertVector(const From& v) {
    static_assert(LaneCount<To> == LaneCount<From>);
    return MapLanes([](LaneType<From> lane) { return ConvertLane<LaneType<To>>(lane); }, v);
}

}  // namespace Vestrel::Mathematics
