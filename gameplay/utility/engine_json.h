// The JSON forms of the engine's value types, for the game's data text:
// Vector2 {"x","y"}, Vector3 {"x","y","z"}, Quaternion {"w","x","y","z"} and
// Color {"a","b","g","r"}, every field a number. Reading takes every field
// and fails on a missing one. They live in the engine's namespace because
// that is where the JSON library looks for them (argument-dependent lookup),
// and in gameplay because only the game's data needs JSON; the engine does
// not.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Vector2, x, y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Vector3, x, y, z)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Quaternion, x, y, z, w)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Color, r, g, b, a)

}  // namespace Vestrel::Engine
