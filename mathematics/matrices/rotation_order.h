// Math::RotationOrder: the order in which an Euler builder applies its three
// single-axis rotations.
#pragma once

#include <cstdint>

namespace Vestrel::Mathematics::Math {

// The letters list the axes in the order their rotations are applied, about
// the fixed axes: XYZ turns about x first, then y, then z. Only the 8-bit
// value counts; 6 to 255 are valid values too, and the Euler dispatchers give
// the identity for them.
enum class RotationOrder : std::uint8_t { XYZ, XZY, YXZ, YZX, ZXY, ZYX, Default = ZXY };

}  // namespace Vestrel::Mathematics::Math
