// The named SoftFloat constants of Math and the raw degree/radian factors.
#pragma once

#include <cstdint>

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Math {

// The smallest positive normal value; also the threshold of every NormalizeSafe.
constexpr SoftFloat FloatMinNormal() { return SoftFloat::FromRaw(0x00800000u); }
constexpr SoftFloat E() { return SoftFloat::FromRaw(0x402DF854u); }
constexpr SoftFloat Log2E() { return SoftFloat::FromRaw(0x3FB8AA3Bu); }
constexpr SoftFloat Log10E() { return SoftFloat::FromRaw(0x3EDE5BD9u); }
constexpr SoftFloat Ln2() { return SoftFloat::FromRaw(0x3F317218u); }
constexpr SoftFloat Ln10() { return SoftFloat::FromRaw(0x40135D8Eu); }
constexpr SoftFloat PI() { return SoftFloat::FromRaw(0x40490FDBu); }
constexpr SoftFloat PIHalf() { return SoftFloat::FromRaw(0x3FC90FDBu); }
constexpr SoftFloat PIOver4() { return SoftFloat::FromRaw(0x3F490FDBu); }
constexpr SoftFloat TwoPI() { return SoftFloat::FromRaw(0x40C90FDBu); }
constexpr SoftFloat Sqrt2() { return SoftFloat::FromRaw(0x3FB504F3u); }
// 2^-23, the distance from 1 to the next value; not SoftFloat::Epsilon(),
// which is the smallest subnormal.
constexpr SoftFloat Epsilon() { return SoftFloat::FromRaw(0x34000000u); }
constexpr SoftFloat Infinity() { return SoftFloat::PositiveInfinity(); }
constexpr SoftFloat NaN() { return SoftFloat::NaN(); }

// Raw patterns of pi/180 and 180/pi, the factors of Radians and Degrees.
inline constexpr std::uint32_t Deg2Rad = 0x3C8EFA35u;
inline constexpr std::uint32_t Rad2Deg = 0x42652EE1u;

}  // namespace Vestrel::Mathematics::Math
