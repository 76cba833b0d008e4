// The plane local avoidance works in, and the projections between it and the
// world: on `XZ` a world vector (x, y, z) is (x, z) in the plane and its
// elevation is y; on `XY` it is (x, y) with elevation -z (the plane faces a
// viewer looking along +z).
#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {

enum class MovementPlane { XZ, XY };

inline Vector2 ToPlane(MovementPlane plane, Vector3 v) {
    return plane == MovementPlane::XZ ? Vector2{v.x, v.z} : Vector2{v.x, v.y};
}

inline Vector3 FromPlane(MovementPlane plane, Vector2 p, float elevation) {
    return plane == MovementPlane::XZ ? Vector3{p.x, elevation, p.y} : Vector3{p.x, p.y, -elevation};
}

}  // namespace Vestrel::Engine
