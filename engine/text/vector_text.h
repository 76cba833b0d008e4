// The text form of the engine's vectors, quaternions and colours, as the
// log shows them: each component with two decimals in the invariant culture,
// in parentheses, "(1.00, -2.50, 0.00)".
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {

std::string ToString(Vector2 value);
std::string ToString(Vector3 value);
std::string ToString(Quaternion value);
std::string ToString(Color value);

}  // namespace Vestrel::Engine
